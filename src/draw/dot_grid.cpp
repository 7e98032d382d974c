/*
 * Works out by arithmetic alone where the dots of a character land. dotModeOf reduces a run's
 * style to a DotMode, gridFor derives the sampling grid from it, struckDots thresholds and thins
 * the coverage sampled on that grid, and printedDots turns what is left into centres in points, y
 * growing downwards from the baseline. The grid describes the single-width, single-height cell:
 * doubling is divided out before sampling and put back in printedDots and underlineRow, so the
 * same grid and mode have to be passed all the way through.
 */
#include "draw/dot_grid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/page_model.h"

namespace draw {

namespace {

constexpr double kPointsPerInch = render::kPointsPerInch;
constexpr double kPointsPerMillimetre = kPointsPerInch / 25.4;

// A 9-pin head: pins 1/72 in apart, wires of about 0.3 mm; the second pass
// of double strike 1/216 in lower.
constexpr PrintHead kNinePinHead{kPointsPerInch / 72, 0.3 * kPointsPerMillimetre, kPointsPerInch / 216};
// A 24-pin head: pins 1/180 in apart, finer wires of about 0.2 mm; double strike half a pin lower.
constexpr PrintHead kTwentyFourPinHead{kPointsPerInch / 180, 0.2 * kPointsPerMillimetre, kPointsPerInch / 360};

// Finer rows are half a pin apart.
constexpr double kFinerRowFraction = 0.5;
constexpr double kDoubleHeight = 2.0;

// A sample at least this much covered is struck: a stroke thinner than a
// row that falls across two rows still leaves a dot in one of them.
constexpr std::uint8_t kStruckCoverage = 96;

}  // namespace

const PrintHead& printHead(int pins) { return pins == render::kTwentyFourPins ? kTwentyFourPinHead : kNinePinHead; }

DotMode dotModeOf(const render::TextRun& run) {
    const render::TextStyle& style = run.style;
    DotMode mode;
    mode.pins = style.pins;
    mode.density = style.horizontalDensity;
    mode.cellWidth = run.cellWidth;
    // A run's verticalScale includes the doubling, so 2.0 with double height becomes 1.0 here.
    // printedDots repeats each row later; without the division the character would be doubled
    // twice.
    mode.glyphScale = style.doubleHeight ? run.verticalScale / kDoubleHeight : run.verticalScale;
    mode.doubleWidth = style.doubleWidth;
    mode.doubleHeight = style.doubleHeight;
    mode.emphasised = style.emphasised;
    mode.doubleStrike = style.doubleStrike;
    mode.italic = style.italic;
    // Scripts get the finer rows on either head, letter quality only when the head is not the
    // 24-pin one.
    mode.finerRows = style.script != render::Script::normal || (style.letterQuality && style.pins != render::kTwentyFourPins);
    return mode;
}

DotGrid gridFor(const DotMode& mode) {
    const PrintHead& head = printHead(mode.pins);
    DotGrid grid;
    const double singleCell = mode.doubleWidth ? mode.cellWidth / 2 : mode.cellWidth;
    const double density = std::isfinite(mode.density) && mode.density > 0 ? mode.density : render::kDraftPicaDensity;
    grid.columnPitch = kPointsPerInch / density;
    // A 7.2 point cell at 120 columns per inch has a pitch of 0.6 points and so 12 columns.
    grid.columns = std::max(1, static_cast<int>(std::lround(singleCell / grid.columnPitch)));
    grid.rowPitch = mode.finerRows ? head.rowPitch * kFinerRowFraction : head.rowPitch;
    const double scale = std::isfinite(mode.glyphScale) && mode.glyphScale > 0 ? mode.glyphScale : 1.0;
    grid.glyphSize = render::kCharacterHeight * scale;
    // Rows above and below are rounded separately, which keeps the baseline exactly on the
    // boundary between two rows.
    grid.rowsAbove = static_cast<int>(std::lround(render::kCharacterAscent * scale / grid.rowPitch));
    grid.rowsBelow = static_cast<int>(std::lround(render::kCharacterDescent * scale / grid.rowPitch));
    return grid;
}

std::uint8_t Coverage::at(int column, int row) const {
    if (column < 0 || column >= columns || row < 0 || row >= rows) return 0;
    const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    return index < samples.size() ? samples[index] : 0;
}

std::vector<bool> struckDots(const Coverage& coverage) {
    const int columns = std::max(0, coverage.columns);
    const int rows = std::max(0, coverage.rows);
    std::vector<bool> struck(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), false);
    for (int row = 0; row < rows; ++row) {
        int column = 0;
        while (column < columns) {
            if (coverage.at(column, row) < kStruckCoverage) {
                ++column;
                continue;
            }
            const int first = column;
            int most = column;
            while (column < columns && coverage.at(column, row) >= kStruckCoverage) {
                // Strictly greater, so among equally covered samples the leftmost one stays the
                // anchor.
                if (coverage.at(column, row) > coverage.at(most, row)) most = column;
                ++column;
            }
            for (int c = first; c < column; ++c) {
                // Coverages 100, 200, 255, 120 in columns 3 to 6 put most at 5, so columns 3 and 5
                // are struck. Left of most the remainder can be -1, which the test against 0
                // handles like 1. Runs are at least one uncovered sample apart, so dots of
                // different runs are never neighbours either.
                if ((c - most) % 2 == 0) struck[static_cast<std::size_t>(row * columns + c)] = true;
            }
        }
    }
    return struck;
}

std::vector<DotCentre> printedDots(const std::vector<bool>& struck, const DotGrid& grid, const DotMode& mode) {
    std::vector<DotCentre> dots;
    // The size test also protects the unchecked indexing of struck below.
    if (grid.columns <= 0 || grid.rows() <= 0 ||
        struck.size() != static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows())) {
        return dots;
    }
    const PrintHead& head = printHead(mode.pins);
    const int across = mode.doubleWidth ? 2 : 1;
    const int upwards = mode.doubleHeight ? 2 : 1;
    for (int row = 0; row < grid.rows(); ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            if (!struck[static_cast<std::size_t>(row * grid.columns + column)]) continue;
            for (int dy = 0; dy < upwards; ++dy) {
                // The 0.5 puts the centre in the middle of its row. With rowsAbove 7, row 6 lies
                // half a pitch above the baseline (-0.5) and row 7 half a pitch below; in double
                // height row 6 gives -1.5 and -0.5 pitches.
                const double y = (row * upwards + dy - grid.rowsAbove * upwards + 0.5) * grid.rowPitch;
                for (int dx = 0; dx < across; ++dx) {
                    const double x = (column * across + dx + 0.5) * grid.columnPitch;
                    dots.push_back({x, y});
                    if (mode.emphasised) dots.push_back({x + grid.columnPitch / 2, y});
                    // Both effects together print four dots per position, and with double width
                    // and height as well one struck sample gives sixteen centres.
                    if (mode.doubleStrike) {
                        dots.push_back({x, y + head.doubleStrikeDrop});
                        if (mode.emphasised) dots.push_back({x + grid.columnPitch / 2, y + head.doubleStrikeDrop});
                    }
                }
            }
        }
    }
    return dots;
}

double underlineRow(const DotGrid& grid, const DotMode& mode) {
    const int upwards = mode.doubleHeight ? 2 : 1;
    // Equals the y of the last row in printedDots: with rowsBelow 2 it is 1.5 pitches below the
    // baseline, or 3.5 in double height.
    return (grid.rowsBelow * upwards - 0.5) * grid.rowPitch;
}

}  // namespace draw
