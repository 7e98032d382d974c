#pragma once
// Dot graphics: bands of dots placed at the print position.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "render/command_table.h"
#include "render/page_builder.h"
#include "render/printer_profile.h"

namespace render {

// A band of dots to print at the print position.
struct Band {
    Units columnPitch = 0;
    Units rowPitch = 0;
    int rows = 0;
    int columns = 0;
    std::string dots;  // column after column, as DotBand keeps them

    // The distance the print position moves past the band.
    Units width() const { return columnPitch * columns; }
    // How tall the band is.
    Units height() const { return rowPitch * rows; }
};

// The bands of the graphics commands as profile's printer prints them, with
// the densities ESC ? gives ESC K, L, Y and Z. Each takes the command's
// parameters and the room left before the right margin; columns past it
// are dropped, as the printer drops them. In the high-speed densities (ESC *
// 2 and 3, which ESC Y and ESC Z print in until ESC ? says otherwise, and
// ESC * 40 on a head whose profile prints it fast) a dot right after a
// printed one in its row is dropped too. None for a density the printer
// does not know.
class Graphics {
public:
    explicit Graphics(const PrinterProfile& profile) : profile_(profile) {}

    // ESC K, L, Y, Z: parameters nL nH data.
    std::optional<Band> fixedDensity(char letter, std::string_view parameters, Units room) const;
    // ESC * m nL nH data.
    std::optional<Band> image(std::string_view parameters, Units room) const;
    // ESC ^ m nL nH data: nine dots a column at 60 (m 0) or 120 (m 1) dots per inch.
    std::optional<Band> nineDot(std::string_view parameters, Units room) const;
    // ESC . c v h m nL nH data; none on a printer without raster graphics.
    std::optional<Band> raster(std::string_view parameters, Units room) const;
    // ESC ? c m: letter c (K, L, Y or Z) prints in 8-dot density m (0-7) from now on; others are ignored.
    void reassign(char letter, unsigned density);
    // ESC @: the power-on densities.
    void reset() { densities_ = kPowerOnDensities; }

private:
    static constexpr std::array<unsigned, kFixedImageLetters> kPowerOnDensities = {0, 1, 2, 3};

    std::optional<Band> bitImage(const ImageMode& mode, std::string_view header, Units room) const;

    const PrinterProfile& profile_;
    std::array<unsigned, kFixedImageLetters> densities_ = kPowerOnDensities;
};

}  // namespace render
