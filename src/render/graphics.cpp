/*
 * Turns the parameters of a graphics command into a Band: pitches in units, a column count and the
 * dots column after column. The bit-image commands differ only in how they find their ImageMode
 * and all end in bitImage, while raster graphics have a header of their own and are rearranged by
 * rasterColumns. Both paths cut the columns to the room given. The only state that changes is
 * densities_, which reassign and reset write and fixedDensity reads.
 */
#include "render/graphics.h"

#include <algorithm>

#include "render/raster.h"

namespace render {

namespace {

constexpr int kNineDotRows = 9;
constexpr int kNineDotBytes = 2;
constexpr unsigned kMostNineDotDensity = 1;      // ESC ^ knows 60 (0) and 120 (1) dots per inch
constexpr unsigned kMostReassignedDensity = 7;   // ESC ? reassigns to the 8-dot densities
constexpr Units k3600th = kUnitsPerInch / 3600;  // ESC . counts its dot pitches in these
constexpr std::size_t kRasterHeaderBytes = 6;

unsigned byteValue(char c) { return static_cast<unsigned char>(c); }

// Whole columns only: a room of 100 units at a pitch of 30 takes 3. A negative room gives 0
// columns. The pitch must not be 0, since it divides.
int columnsWithin(int given, Units room, Units columnPitch) {
    return std::min(given, static_cast<int>(std::max<Units>(0, room / columnPitch)));
}

// A pin fired in one column cannot fire in the next at high speed: each dot
// right after a printed one is dropped, so that a solid row prints every
// other dot, as the printer prints it.
void dropNeighbouringDots(std::string& dots, std::size_t bytesPerColumn) {
    // Works in place from left to right, so each column is compared with the already thinned one
    // before it: 1 1 1 1 becomes 1 0 1 0. Compared with the untouched dots, only the first would
    // stay.
    for (std::size_t at = bytesPerColumn; at < dots.size(); ++at) {
        const auto printed = static_cast<unsigned char>(dots[at - bytesPerColumn]);
        dots[at] = static_cast<char>(static_cast<unsigned char>(dots[at]) & ~printed);
    }
}

}  // namespace

std::optional<Band> Graphics::bitImage(const ImageMode& mode, std::string_view header, Units room) const {
    if (mode.horizontalDpi == 0) return std::nullopt;
    Band band;
    band.columnPitch = kUnitsPerInch / mode.horizontalDpi;
    band.rowPitch = kUnitsPerInch / mode.verticalDpi;
    band.rows = mode.rows;
    band.columns = columnsWithin(twoByteNumber(header), room, band.columnPitch);
    // The data starts after the two count bytes; substr stops at the end of the parameters if
    // fewer bytes are there than the columns need.
    band.dots = header.substr(2, static_cast<std::size_t>(band.columns) * static_cast<std::size_t>(mode.bytesPerColumn));
    const bool highSpeed = mode.highSpeed == HighSpeed::yes ||
                           (mode.highSpeed == HighSpeed::onFastTripleDensityHeads && profile_.fastTripleDensity);
    if (highSpeed) dropNeighbouringDots(band.dots, static_cast<std::size_t>(mode.bytesPerColumn));
    return band;
}

std::optional<Band> Graphics::fixedDensity(char letter, std::string_view parameters, Units room) const {
    const int index = fixedImageIndex(letter);
    if (index < 0) return std::nullopt;
    const unsigned density = densities_[static_cast<std::size_t>(index)];
    return bitImage(imageMode(static_cast<int>(density), profile_.eightDotVerticalDpi), parameters, room);
}

std::optional<Band> Graphics::image(std::string_view parameters, Units room) const {
    return bitImage(imageMode(static_cast<int>(byteValue(parameters[0])), profile_.eightDotVerticalDpi),
                    parameters.substr(1), room);
}

std::optional<Band> Graphics::nineDot(std::string_view parameters, Units room) const {
    const unsigned density = byteValue(parameters[0]);
    if (density > kMostNineDotDensity) return std::nullopt;
    // The resolution comes from the 8-dot mode of the same number; only the rows and the bytes per
    // column are replaced.
    ImageMode mode = imageMode(static_cast<int>(density), profile_.eightDotVerticalDpi);
    mode.rows = kNineDotRows;
    mode.bytesPerColumn = kNineDotBytes;
    return bitImage(mode, parameters.substr(1), room);
}

std::optional<Band> Graphics::raster(std::string_view parameters, Units room) const {
    if (!profile_.rasterGraphics) return std::nullopt;
    const RasterHeader header = rasterHeader(parameters);
    // A horizontal unit of 0 would give a pitch of 0, by which columnsWithin divides.
    if (!header.known || header.verticalUnits == 0 || header.horizontalUnits == 0 || header.rows == 0) return std::nullopt;
    Band band;
    band.columnPitch = header.horizontalUnits * k3600th;
    band.rowPitch = header.verticalUnits * k3600th;
    band.rows = header.rows;
    band.columns = columnsWithin(header.columns, room, band.columnPitch);
    band.dots = rasterColumns(header, parameters.substr(kRasterHeaderBytes), band.columns);
    return band;
}

void Graphics::reassign(char letter, unsigned density) {
    const int index = fixedImageIndex(letter);
    if (index >= 0 && density <= kMostReassignedDensity) densities_[static_cast<std::size_t>(index)] = density;
}

}  // namespace render
