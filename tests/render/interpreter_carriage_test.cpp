// The print head across the line: relative moves, margins set mid-line,
// one-line double width and what ends it, proportional spacing and tab
// increments.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_test_support.h"
#include "support/escp_commands.h"

namespace {

using namespace render_test;
using namespace sent;

constexpr double kPica = 7.2;  // a 10 cpi cell in points

// Where "X" lands across the line, in points from the first column.
struct ColumnCase {
    const char* name;
    std::string stream;  // ends with "X"
    double x;
    bool twentyFour = false;
};

// Each stream must print its "X" as a run of its own for placed() to look up. Subtracting kOffset
// turns the place on the page into a distance from the first column.
void expectColumns(const std::vector<ColumnCase>& cases) {
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = c.twentyFour ? print(c.stream, twentyFourPin()) : print(c.stream);
        EXPECT_NEAR(placed(document, U"X").x - kOffset, c.x, 1e-9);
    }
}

// A draft unit is 1/120 inch, so 120 units add 72 points to the 7.2 of the "A". A move that would
// leave the margins is dropped whole, not cut short at the margin: 120 units back from 7.2 points
// leave the head at 7.2. ESC ( U 10 sets a unit of 10/3600 inch, so 720 units are 144 points.
TEST(InterpreterCarriage, RelativeMoves) {
    expectColumns({
        {"ESC \\ 120 in draft: one inch", "A" + relativePosition(120) + "X", kPica + 72},
        {"ESC \\ in letter quality counts 1/180 inch", quality(1) + "A" + relativePosition(180) + "X", kPica + 72},
        {"ESC \\ -60: back half an inch", "AAAAAAAAAA" + relativePosition(-60) + "X", 10 * kPica - 36},
        {"ESC \\ past the left margin is ignored", "A" + relativePosition(-120) + "X", kPica},
        {"ESC \\ past the right margin is ignored", "A" + relativePosition(120 * 9) + "X", kPica},
        {"ESC ( U 10 makes ESC \\ count 1/360 inch", unit(10) + "A" + relativePosition(360) + "X", kPica + 72, true},
        {"ESC ( U 10 makes ESC $ count 1/360 inch", unit(10) + absolutePosition(720) + "X", 144, true},
        {"ESC $ counts 1/60 inch until then", absolutePosition(120) + "X", 144, true},
    });
}

// Margins count cells of the current pitch: column 10 is at 72 points. Raised in mid-line, the
// margin moves the head to itself, so "X" lands at 20 cells and not after "AB". Column 90 lies
// beyond the 80 cells of the line and changes nothing.
TEST(InterpreterCarriage, LeftMarginTakesEffectAtOnce) {
    expectColumns({
        {"ESC l 10 at the start of a line", leftMargin(10) + "X", 10 * kPica},
        {"ESC l lowered at the start of a line moves the head to it", leftMargin(10) + "\n" + leftMargin(5) + "X", 5 * kPica},
        {"ESC l raised mid-line", "AB" + leftMargin(20) + "X", 20 * kPica},
        {"ESC l beyond the right margin is ignored", "A" + leftMargin(90) + "X", kPica},
    });
    // Data before ESC l on the same line is dropped; earlier lines stay.
    EXPECT_EQ(runTexts(print("KEPT\nAB" + leftMargin(5) + "X")), "KEPT|X");
}

TEST(InterpreterCarriage, OneLineDoubleWidthAndWhatEndsIt) {
    struct EndCase {
        const char* name;
        std::string ender;  // sent between the double-width "A" and "B"
        double cell;        // of B
    };
    const std::vector<EndCase> cases = {
        {"nothing: the line goes on double", "", 2 * kPica},
        {"CR", kCarriageReturn, kPica},
        {"LF", kLineFeed, kPica},
        {"VT", kVerticalTab, kPica},
        {"FF", kFormFeed, kPica},
        {"DC4", kDeviceControl4, kPica},
        {"ESC W 0", doubleWidth(0), kPica},
        {"ESC ! 0", masterSelect(0), kPica},
        {"ESC W 1 keeps it double", doubleWidth(1), 2 * kPica},
        {"the line filled to the right margin: B wraps to a new line", std::string(39, 'A'), kPica},
    };
    // In the last case the first "A" and 39 more make 40 cells of 14.4 points, the full 576 of the
    // line. "B" then wraps, and the new line is single width.
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = print(kShiftOut + "A" + c.ender + "B");
        // FF puts "B" on a second page, so the last page is the one to look at.
        const render::Page& page = document.pages.back();
        ASSERT_FALSE(page.runs.empty());
        // When double width goes on, "B" may share the run of the "A" before it; only the run's
        // last character is certain to be "B".
        const render::TextRun& b = page.runs.back();
        EXPECT_NEAR(b.cellWidth, c.cell, 1e-9);
        EXPECT_EQ(b.text.back(), U'B');
    }
}

TEST(InterpreterCarriage, ProportionalSpacing) {
    const render::Document document = print(proportional(1) + "iWi" + proportional(0) + "i");
    const std::vector<render::TextRun>& runs = document.pages[0].runs;
    // A run has one cell width, so the proportional "i" and "W" are separate runs. The last two
    // are apart because ESC p 0 came between them.
    ASSERT_EQ(runTexts(document), "i|W|i|i");
    // i is 8/120 inch, W 12/120; fixed pitch again after ESC p 0.
    EXPECT_NEAR(runs[0].cellWidth, 8 * 0.6, 1e-9);
    EXPECT_NEAR(runs[1].cellWidth, 12 * 0.6, 1e-9);
    EXPECT_NEAR(runs[1].x - runs[0].x, 8 * 0.6, 1e-9);
    EXPECT_NEAR(runs[3].cellWidth, kPica, 1e-9);
    struct WidthCase {
        const char* name;
        std::string stream;
        double width;  // of the one character printed
    };
    const std::vector<WidthCase> cases = {
        {"! is 5/120", proportional(1) + "!", 3.0},
        {"| is 5/120", proportional(1) + "|", 3.0},
        {"m is 12/120", proportional(1) + "m", 7.2},
        {"proportional overrides condensed", "\x0f" + proportional(1) + "!", 3.0},
        {"double width doubles it", proportional(1) + doubleWidth(1) + "!", 6.0},
        {"ESC ! bit 2 is proportional", masterSelect(0x02) + "!", 3.0},
        {"codes above the table are pica wide", proportional(1) + "\x82", kPica},
        {"ESC @ ends it", proportional(1) + kInitialise + "!", kPica},
    };
    // The table counts 1/120 inch, which is 0.6 points: "!" is 5 units, 3 points, and double width
    // makes it 6. Byte 0x82 has no entry and falls back to the 7.2-point cell.
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(print(c.stream).pages[0].runs.at(0).cellWidth, c.width, 1e-9);
    }
}

// Stops are kept as distances, not as cell counts: six elite cells of 6 points put the stop at 36,
// where it stays after the return to pica, whose six cells would reach 43.2. With both parameters
// 0 the tab moves nothing.
TEST(InterpreterCarriage, TabIncrements) {
    expectColumns({
        {"ESC e 0 4: a stop every four cells", tabIncrement(0, 4) + "A\tX", 4 * kPica},
        {"the next one", tabIncrement(0, 4) + "AAAAA\tX", 8 * kPica},
        {"counted at the pitch when set", kElite + tabIncrement(0, 6) + "\x1b\x50" + "\tX", 36},
        {"ESC e 0 0 leaves no stops", tabIncrement(0, 0) + "A\tX", kPica},
    });
}

// Super- and subscript: two thirds as tall in draft, on both heads; the pitch stays.
TEST(InterpreterCarriage, ScriptOnBothPrinters) {
    for (bool twentyFour : {false, true}) {
        SCOPED_TRACE(twentyFour ? "24 pins" : "9 pins");
        const std::string stream = "A" + script(1) + "B" + kScriptOff + "C";
        const render::Document document = twentyFour ? print(stream, twentyFourPin()) : print(stream);
        const std::vector<render::TextRun>& runs = document.pages[0].runs;
        ASSERT_EQ(runTexts(document), "A|B|C");
        // Only the height shrinks. The cell width checked below must stay at 7.2 points, or the
        // text after a subscript would shift.
        EXPECT_NEAR(runs[1].verticalScale, 2.0 / 3.0, 1e-9);
        EXPECT_EQ(runs[1].style.script, render::Script::subscript);
        EXPECT_NEAR(runs[1].cellWidth, kPica, 1e-9);
        EXPECT_EQ(runs[2].verticalScale, 1.0);
        EXPECT_EQ(runs[1].style.pins, twentyFour ? 24 : 9);
    }
}

}  // namespace
