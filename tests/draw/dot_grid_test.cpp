#include "draw/dot_grid.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using draw::DotCentre;
using draw::DotGrid;
using draw::DotMode;

constexpr double kNear = 1e-9;
// Cell widths in points, as the interpreter makes them.
constexpr double kPica = 7.2;
constexpr double kElite = 6.0;
constexpr double kFifteen = 4.8;
constexpr double kCondensedPica = 4.2;
constexpr double kCondensedElite = 3.6;

constexpr int kNine = render::kNinePins;
constexpr int kTwentyFour = render::kTwentyFourPins;

// A mode of cells cellWidth wide, dots density per inch across.
DotMode mode(double cellWidth, double density = 120, int pins = kNine) {
    DotMode m;
    m.pins = pins;
    m.density = density;
    m.cellWidth = cellWidth;
    return m;
}

// The same, in superscript or subscript: two thirds of the height on finer rows.
DotMode script(DotMode m) {
    m.glyphScale = 2.0 / 3.0;
    m.finerRows = true;
    return m;
}

TEST(DotGrid, ColumnsFollowTheDensityAndRowsTheHead) {
    struct GridCase {
        const char* name;
        DotMode mode;
        int columns;
        double columnPitch;
        int rowsAbove;
        int rowsBelow;
        double rowPitch;
    };
    DotMode doubleWidth = mode(2 * kPica);
    doubleWidth.doubleWidth = true;
    const GridCase cases[] = {
        // 9 pins 1/72 in apart, 7 above the baseline; draft characters twelve columns wide.
        {"pica", mode(kPica), 12, 0.6, 7, 2, 1.0},
        {"elite", mode(kElite, 144), 12, 0.5, 7, 2, 1.0},
        {"15 cpi", mode(kFifteen, 180), 12, 0.4, 7, 2, 1.0},
        {"condensed pica", mode(kCondensedPica, 120 * 12 / 7.0), 12, 0.35, 7, 2, 1.0},
        {"condensed elite", mode(kCondensedElite, 240), 12, 0.3, 7, 2, 1.0},
        {"a coarser density", mode(kElite, 120), 10, 0.6, 7, 2, 1.0},
        {"double-width pica", doubleWidth, 12, 0.6, 7, 2, 1.0},
        {"a cell narrower than a column", mode(0.1), 1, 0.6, 7, 2, 1.0},
        {"no density at all", mode(kPica, 0), 12, 0.6, 7, 2, 1.0},
        // Scripts: two thirds of the height on rows half a pin apart.
        {"superscript", script(mode(kPica)), 12, 0.6, 9, 3, 0.5},
        // 24 pins 1/180 in apart; letter quality at 360 dots per inch.
        {"24-pin pica", mode(kPica, 360, kTwentyFour), 36, 0.2, 17, 5, 0.4},
        {"24-pin condensed elite", mode(kCondensedElite, 360, kTwentyFour), 18, 0.2, 17, 5, 0.4},
        {"24-pin subscript", script(mode(kPica, 360, kTwentyFour)), 36, 0.2, 23, 7, 0.2},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DotGrid grid = draw::gridFor(c.mode);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_NEAR(grid.columnPitch, c.columnPitch, kNear);
        EXPECT_EQ(grid.rowsAbove, c.rowsAbove);
        EXPECT_EQ(grid.rowsBelow, c.rowsBelow);
        EXPECT_NEAR(grid.rowPitch, c.rowPitch, kNear);
    }
}

TEST(DotGrid, TheModeOfARunComesFromItsStyle) {
    render::TextRun run;
    run.cellWidth = 2 * kElite;
    run.verticalScale = 2 * 2.0 / 3.0;  // a double-height superscript
    run.style.pins = kTwentyFour;
    run.style.horizontalDensity = 144;
    run.style.doubleWidth = true;
    run.style.doubleHeight = true;
    run.style.doubleStrike = true;
    run.style.italic = true;
    run.style.script = render::Script::superscript;
    const DotMode m = draw::dotModeOf(run);
    EXPECT_EQ(m.pins, kTwentyFour);
    EXPECT_EQ(m.density, 144);
    EXPECT_EQ(m.cellWidth, 2 * kElite);
    EXPECT_NEAR(m.glyphScale, 2.0 / 3.0, kNear);
    EXPECT_TRUE(m.doubleWidth && m.doubleHeight && m.doubleStrike && m.italic && m.finerRows);
    EXPECT_FALSE(m.emphasised);

    // Letter quality: a 9-pin head prints it in two passes on finer rows, a 24-pin head needs none.
    render::TextRun quality;
    quality.cellWidth = kPica;
    quality.style.letterQuality = true;
    EXPECT_TRUE(draw::dotModeOf(quality).finerRows);
    quality.style.pins = kTwentyFour;
    EXPECT_FALSE(draw::dotModeOf(quality).finerRows);
    EXPECT_FALSE(draw::dotModeOf(render::TextRun{}).finerRows);
}

// One row of coverage from a text: '.' uncovered, '-' a third covered, '+' two thirds, '#' whole.
draw::Coverage row(const std::string& samples) {
    draw::Coverage coverage;
    coverage.columns = static_cast<int>(samples.size());
    coverage.rows = 1;
    for (char c : samples) {
        const std::uint8_t value = c == '#' ? 255 : c == '+' ? 170 : c == '-' ? 85 : 0;
        coverage.samples.push_back(value);
    }
    return coverage;
}

std::string struckRow(const std::string& samples) {
    std::string struck;
    for (bool dot : draw::struckDots(row(samples))) struck += dot ? 'o' : '.';
    return struck;
}

TEST(StruckDots, NoTwoNeighbouringDotsInARow) {
    const std::pair<std::string, std::string> cases[] = {
        {"........", "........"},
        {"--------", "........"},  // too little ink anywhere
        {"...#....", "...o...."},
        {"..+#....", "...o...."},  // a stem across two samples: its darker one
        {"..#+....", "..o....."},
        {"..+#+...", "...o...."},  // a stem across three: its middle
        {"########", "o.o.o.o."},  // a bar: every other column from the first
        {"+#######", ".o.o.o.o"},  // ... from its most covered one
        {"##..##.#", "o...o..o"},
    };
    for (const auto& [samples, struck] : cases) {
        SCOPED_TRACE(samples);
        EXPECT_EQ(struckRow(samples), struck);
    }
}

TEST(StruckDots, RowsAreIndependentAndMissingSamplesAreBlank) {
    draw::Coverage coverage;
    coverage.columns = 3;
    coverage.rows = 3;
    coverage.samples = {255, 255, 255, 0, 255, 0};  // the third row is missing
    const std::vector<bool> struck = draw::struckDots(coverage);
    const std::vector<bool> expected = {true, false, true, false, true, false, false, false, false};
    EXPECT_EQ(struck, expected);
    EXPECT_EQ(coverage.at(-1, 0), 0);
    EXPECT_EQ(coverage.at(3, 0), 0);
    EXPECT_EQ(coverage.at(0, 2), 0);
}

// The dots printed for a single struck dot at column and row of mode's grid.
std::vector<DotCentre> onlyDot(const DotMode& m, int column, int row) {
    const DotGrid grid = draw::gridFor(m);
    std::vector<bool> struck(static_cast<std::size_t>(grid.columns * grid.rows()), false);
    struck[static_cast<std::size_t>(row * grid.columns + column)] = true;
    return draw::printedDots(struck, grid, m);
}

TEST(PrintedDots, EffectsStrikeTheDotAsTheHeadDoes) {
    constexpr double kThirdOfADot = 72.0 / 216;  // 9-pin double strike: the paper moves 1/216 in
    struct EffectCase {
        const char* name;
        bool doubleWidth, doubleHeight, emphasised, doubleStrike;
        std::vector<DotCentre> dots;  // for the dot at column 1, row 0 (the top pin)
    };
    const EffectCase cases[] = {
        // Column 1's centre is 1.5 columns of 1/120 in from the cell's edge, the top row 6.5 rows above the baseline.
        {"plain", false, false, false, false, {{0.9, -6.5}}},
        {"emphasised: half a column to the right", false, false, true, false, {{0.9, -6.5}, {1.2, -6.5}}},
        {"double strike: a third of a dot lower", false, false, false, true, {{0.9, -6.5}, {0.9, -6.5 + kThirdOfADot}}},
        {"both", false, false, true, true,
         {{0.9, -6.5}, {1.2, -6.5}, {0.9, -6.5 + kThirdOfADot}, {1.2, -6.5 + kThirdOfADot}}},
        {"double width: the column twice", true, false, false, false, {{1.5, -6.5}, {2.1, -6.5}}},
        {"double height: the row twice, growing upwards", false, true, false, false, {{0.9, -13.5}, {0.9, -12.5}}},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        DotMode m = mode(c.doubleWidth ? 2 * kPica : kPica);
        m.doubleWidth = c.doubleWidth;
        m.doubleHeight = c.doubleHeight;
        m.emphasised = c.emphasised;
        m.doubleStrike = c.doubleStrike;
        const std::vector<DotCentre> dots = onlyDot(m, 1, 0);
        ASSERT_EQ(dots.size(), c.dots.size());
        for (std::size_t i = 0; i < dots.size(); ++i) {
            EXPECT_NEAR(dots[i].x, c.dots[i].x, kNear) << i;
            EXPECT_NEAR(dots[i].y, c.dots[i].y, kNear) << i;
        }
    }
}

TEST(PrintedDots, DescendersAndScriptsAndTheUnderline) {
    // The lowest pin of a 9-pin character is 1.5 rows below the baseline.
    const std::vector<DotCentre> lowest = onlyDot(mode(kPica), 0, 8);
    ASSERT_EQ(lowest.size(), 1u);
    EXPECT_NEAR(lowest[0].y, 1.5, kNear);
    EXPECT_NEAR(draw::underlineRow(draw::gridFor(mode(kPica)), mode(kPica)), 1.5, kNear);
    DotMode tall = mode(kPica);
    tall.doubleHeight = true;
    EXPECT_NEAR(draw::underlineRow(draw::gridFor(tall), tall), 3.5, kNear);

    // A script's rows stand half a pin apart, under its own baseline.
    const DotMode superscript = script(mode(kPica));
    const DotGrid grid = draw::gridFor(superscript);
    const std::vector<DotCentre> top = onlyDot(superscript, 0, 0);
    const std::vector<DotCentre> next = onlyDot(superscript, 0, 1);
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NEAR(next[0].y - top[0].y, 0.5, kNear);
    EXPECT_NEAR(top[0].y, -(grid.rowsAbove - 0.5) * grid.rowPitch, kNear);
    EXPECT_NEAR(draw::underlineRow(grid, superscript), 1.25, kNear);
}

TEST(PrintedDots, StruckDotsOfAnotherGridPrintNothing) {
    const DotGrid grid = draw::gridFor(mode(kPica));
    EXPECT_TRUE(draw::printedDots(std::vector<bool>(5, true), grid, mode(kPica)).empty());
    EXPECT_TRUE(draw::printedDots({}, DotGrid{}, mode(kPica)).empty());
}

}  // namespace
