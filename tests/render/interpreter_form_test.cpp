// The paper's way through the printer: form length, perforation skip,
// vertical tabs, the ESC/P 2 page format and vertical moves, continuous
// paper and sheets, and the units each printer counts them in.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_test_support.h"
#include "support/escp_commands.h"

namespace {

using namespace render_test;
using namespace sent;

constexpr double kLine = 12.0;  // 1/6 inch, the line spacing at power-on
// Eleven inches of 72 points, 66 lines of kLine: the form in force until a stream or the settings
// choose another.
constexpr double kLetter = 792.0;

// The count must not be negative, as the cast would turn it into a huge length.
std::string lines(int count) { return std::string(static_cast<std::size_t>(count), '\n'); }

// Where "X" lands after each stream, on the 9-pin printer's continuous paper
// unless the case asks for the 24-pin printer on sheets.
struct PlaceCase {
    const char* name;
    std::string stream;  // ends with "X"
    std::size_t page;
    double top;
    bool twentyFour = false;
};

// Pages count from 0 and tops are points below the page's upper edge, so lines(n) alone puts "X"
// at n * 12 on page 0 while the form lasts.
void expectPlaces(const std::vector<PlaceCase>& cases) {
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = c.twentyFour ? print(c.stream, twentyFourPin()) : print(c.stream);
        const Placed x = placed(document, U"X");
        EXPECT_EQ(x.page, c.page);
        EXPECT_NEAR(x.top, c.top, 1e-6);
    }
}

// The form is stored as a length: 8 lines at 1/8 inch are 72 points, whatever the spacing is
// later. A form of 0 or 23 inches is ignored, so the 66-line form stays. When ESC C comes on a
// later line, the old page ends there: "B" opens page 1, and six lines fill its one inch and put
// "X" on page 2. If nothing was printed above that line, no page is split off and "X" stays on
// page 0.
TEST(InterpreterForm, PageLengthSetsWhereFormFeedsAndFullPagesLand) {
    expectPlaces({
        {"ESC C 33: 33 lines fill the form", pageLengthLines(33) + lines(33) + "X", 1, 0},
        {"ESC C 33: the 33rd line is still on it", pageLengthLines(33) + lines(32) + "X", 0, 32 * kLine},
        {"ESC C NUL 6: form feed after six inches", pageLengthInches(6) + "A" + kFormFeed + "X", 1, 0},
        {"ESC C counts lines at the spacing it is sent at", kEighthInch + pageLengthLines(8) + lines(8) + "X", 1, 0},
        {"ESC C NUL 23 is beyond the longest form", pageLengthInches(23) + lines(66) + "X", 1, 0},
        {"ESC C NUL 0 is no form", pageLengthInches(0) + lines(66) + "X", 1, 0},
        {"ESC C on a later line makes it the top of form", "A\n\n" + pageLengthInches(1) + "B" + lines(6) + "X", 2, 0},
        {"the line's text before ESC C goes to the top of form with it", "A\n\nX" + pageLengthInches(1), 1, 0},
        {"so does the line's first text on its page", "\n\nX" + pageLengthInches(1), 0, 0},
    });
}

TEST(InterpreterForm, EachPageIsAsTallAsItsForm) {
    const render::Document document = print("A\n\n" + pageLengthInches(3) + "B" + kFormFeed + "C" + kFormFeed + "D");
    ASSERT_EQ(document.pages.size(), 4u);
    // The page ESC C was sent on is cut at the line that became the top of form.
    EXPECT_NEAR(document.pages[0].height, 2 * kLine, 1e-9);
    for (std::size_t page = 1; page < 4; ++page) EXPECT_NEAR(document.pages[page].height, 216.0, 1e-9);
    EXPECT_EQ(placed(document, U"B").page, 1u);
    EXPECT_EQ(placed(document, U"D").page, 3u);
    // --page-length is the form until the stream sets one.
    render::PrinterSettings settings;
    // 864 points are 72 lines. After 71 line feeds "X" is on the last of them, still on page 0,
    // where a 66-line form would have sent it to page 1.
    settings.paper.length = 864.0;
    const render::Document twelve = print("A" + kFormFeed + "B", settings);
    ASSERT_EQ(twelve.pages.size(), 2u);
    EXPECT_EQ(twelve.pages[1].height, 864.0);
    EXPECT_EQ(placed(print(lines(71) + "X", settings), U"X").page, 0u);
}

// A skip of 6 leaves 60 of the 66 lines: 59 feeds reach the last one and the 60th feed goes to the
// next page. Setting a form with ESC C drops the skip even if the length stays the same.
TEST(InterpreterForm, SkipOverThePerforation) {
    expectPlaces({
        {"ESC N 6: the 60th line is the last", skipPerforation(6) + lines(59) + "X", 0, 59 * kLine},
        {"ESC N 6: the 61st goes to the next page", skipPerforation(6) + lines(60) + "X", 1, 0},
        {"ESC N skips at the bottom of every page", skipPerforation(6) + lines(120) + "X", 2, 0},
        {"ESC O cancels the skip", skipPerforation(6) + kNoPerforationSkip + lines(60) + "X", 0, 60 * kLine},
        {"ESC C cancels the skip", skipPerforation(6) + pageLengthLines(66) + lines(60) + "X", 0, 60 * kLine},
        {"ESC N 0 is ignored", skipPerforation(0) + lines(60) + "X", 0, 60 * kLine},
    });
}

TEST(InterpreterForm, VerticalTabs) {
    expectPlaces({
        {"VT without stops is one line feed", "A" + kVerticalTab + "X", 0, kLine},
        {"ESC B 5 10: the first VT to line 5", verticalTabs({5, 10}) + kVerticalTab + "X", 0, 5 * kLine},
        {"ESC B 5 10: the second to line 10", verticalTabs({5, 10}) + kVerticalTab + kVerticalTab + "X", 0, 10 * kLine},
        {"no stop left: the next page", verticalTabs({5, 10}) + lines(11) + kVerticalTab + "X", 1, 0},
        {"stops are lines at the spacing when set", kEighthInch + verticalTabs({4}) + "\x1b\x32" + kVerticalTab + "X", 0, 36},
        {"a stop not below the one before ends the list", verticalTabs({5, 3}) + kVerticalTab + kVerticalTab + "X", 1, 0},
        {"VT returns the carriage", "AAAA" + verticalTabs({2}) + kVerticalTab + "X", 0, 2 * kLine},
        {"ESC b sets another channel, ESC / selects it",
         verticalTabs({5}) + channelTabs(1, {3}) + selectChannel(1) + kVerticalTab + "X", 0, 3 * kLine},
        {"channel 0 again", channelTabs(1, {3}) + verticalTabs({5}) + selectChannel(1) + selectChannel(0) + kVerticalTab + "X", 0,
         5 * kLine},
        {"ESC e 1 4: a stop every four lines", tabIncrement(1, 4) + lines(5) + kVerticalTab + "X", 0, 8 * kLine},
        {"ESC @ clears the stops", verticalTabs({5}) + kInitialise + kVerticalTab + "X", 0, kLine},
    });
    const render::Document document = print(verticalTabs({5}) + "AB" + kVerticalTab + "X");
    EXPECT_NEAR(placed(document, U"X").x, kOffset, kTolerance);
}

// 36/216 inch is 12 points, one line back from 36 to 24. A feed of 255/216 inch from the first
// line down would pass the top and stops there, whereas ESC ( v drops a move that goes too far.
TEST(InterpreterForm, ReverseFeedAndLineSkips) {
    expectPlaces({
        {"ESC j 36 goes back 36/216 inch", lines(3) + reverseFeed(36) + "X", 0, 2 * kLine},
        {"ESC j stops at the top of the page", "\n" + reverseFeed(255) + "X", 0, 0},
        {"ESC f 1 3 feeds three lines", "A" + skip(1, 3) + "X", 0, 3 * kLine},
        {"24-pin ESC j 30 goes back 30/180 inch", lines(3) + reverseFeed(30) + "X", 0, 2 * kLine, true},
    });
    // ESC f 0 3 prints three spaces, which join the run they follow.
    EXPECT_EQ(print("A" + skip(0, 3) + "X").pages[0].runs.at(0).text, U"A   X");
}

// The first line of a page has no room above it for the upper half of double height.
TEST(InterpreterForm, DoubleHeightIsNotDoubledOnTheFirstLineOfAPage) {
    // "E" and "F" follow a feed of 1/216 inch. "F" is a third of a point below the top of its page
    // and is already doubled, so it is the exact top position that holds double height back.
    const render::Document document =
        print(doubleHeight(1) + "A\nB" + kFormFeed + "C\nD" + "\n" + feed216(1) + "E" + kFormFeed + feed216(1) + "F");
    const std::vector<std::pair<std::u32string, double>> scales = {
        {U"A", 1}, {U"B", 2}, {U"C", 1}, {U"D", 2}, {U"E", 2}, {U"F", 2}};
    for (const auto& [text, scale] : scales) {
        SCOPED_TRACE(static_cast<char>(text[0]));
        // Without this flag a letter that is missing, or joined to another in one run, would pass
        // unnoticed.
        bool found = false;
        for (const render::Page& page : document.pages) {
            for (const render::TextRun& run : page.runs) {
                if (run.text != text) continue;
                found = true;
                EXPECT_EQ(run.verticalScale, scale);
                // The style has to agree with the scale: on the first line the run is not marked
                // double height, although the command is still in force for the next line.
                EXPECT_EQ(run.style.doubleHeight, scale == 2);
            }
        }
        EXPECT_TRUE(found);
    }
}

// Continuous paper prints a line across the perforation; a sheet sends it to the next sheet.
TEST(InterpreterForm, ALineCrossingTheBottom) {
    // At 1/72 inch a line, 784 feeds leave 8 points of the 792-point page. That is too little for
    // a line, while the 9 points left by 783 feeds are enough.
    const std::string crossing = spacing72(1) + lines(784) + "X";
    const render::Document continuous = print(crossing);
    ASSERT_EQ(continuous.pages.size(), 1u);
    EXPECT_NEAR(placed(continuous, U"X").top, 784, 1e-9);
    render::PrinterSettings sheet;
    sheet.paper.feed = render::PaperFeed::sheet;
    const render::Document sheets = print(crossing, sheet);
    ASSERT_EQ(sheets.pages.size(), 2u);
    EXPECT_NEAR(placed(sheets, U"X").top, 0, 1e-9);
    // A line that fits stays on the sheet; a feed past its end starts the next at the top.
    EXPECT_EQ(print(spacing72(1) + lines(783) + "X", sheet).pages.size(), 1u);
    // Eight feeds of 100 points make 800, 8 points past the end. A sheet drops that excess and
    // starts at 0; continuous paper keeps it and starts at 8.
    const render::Document past = print(spacing72(100) + lines(8) + "X", sheet);
    ASSERT_EQ(past.pages.size(), 2u);
    EXPECT_NEAR(placed(past, U"X").top, 0, 1e-9);
    // Continuous paper carries a feed over onto the next page.
    const render::Document carried = print(spacing72(100) + lines(8) + "X");
    ASSERT_EQ(carried.pages.size(), 2u);
    EXPECT_NEAR(placed(carried, U"X").top, 800 - kLetter, 1e-9);
}

// Units are 1/360 inch unless ESC ( U changes them: 360 and 2880 put the margins at 72 and 576
// points, and 720 from that top margin is 72 + 144 = 216. Going back is limited to 179 units, so
// -120 moves up 24 points and -180 does nothing. ESC ( U 60 means 60/3600 inch, so 10 units are 12
// points; the 9-pin printer ignores it and needs 60 units for the same move.
TEST(InterpreterForm, PageFormatAndVerticalPositionInDefinedUnits) {
    expectPlaces({
        {"ESC ( C 1800/360: a five-inch form", pageLengthUnits(1800) + "A" + kFormFeed + "X", 1, 0, true},
        {"ESC ( c: a page starts at its top margin", pageFormat(360, 2880) + "A" + kFormFeed + "X", 1, 72, true},
        {"ESC ( c: the first page too, when nothing is printed yet", pageFormat(360, 2880) + "X", 0, 72, true},
        {"ESC ( c: past the bottom margin to the next page", pageFormat(0, 720) + lines(12) + "X", 1, 0, true},
        {"ESC ( V: from the top margin", pageFormat(360, 2880) + absoluteVertical(720) + "X", 0, 216, true},
        {"ESC ( V below the bottom margin is ignored", pageFormat(0, 720) + absoluteVertical(720) + "X", 0, 0, true},
        {"ESC ( v: on by a signed amount", "\n\n" + relativeVertical(60) + "X", 0, 36, true},
        {"ESC ( v: back up to 179/360 inch", "\n\n" + relativeVertical(-120) + "X", 0, 0, true},
        {"ESC ( v: further back is ignored", lines(5) + relativeVertical(-180) + "X", 0, 60, true},
        {"ESC ( U 60: the unit becomes 1/60 inch", unit(60) + absoluteVertical(10) + "X", 0, 12, true},
        {"ESC ( U 7 is no unit", unit(7) + absoluteVertical(60) + "X", 0, 12, true},
        {"the 9-pin printer keeps 1/360 inch", unit(60) + absoluteVertical(60) + "X", 0, 12},
        {"ESC @ brings 1/360 back", unit(60) + kInitialise + absoluteVertical(60) + "X", 0, 12, true},
    });
}

// The commands whose units differ: 9-pin ESC/P and 24-pin ESC/P 2.
TEST(InterpreterForm, LineSpacingUnitsOfEachPrinter) {
    struct UnitCase {
        const char* name;
        std::string between;  // sent between "A" and "X"
        double nine;          // X's line below A's, in points
        double twentyFour;
    };
    // Worked for 30: 30/216 inch is 10 points and 30/180 inch is 12.
    const std::vector<UnitCase> cases = {
        {"ESC 3 30 then LF: n/216 or n/180", spacing216(30) + "\n", 10, 12},
        {"ESC J 90: n/216 or n/180", feed216(90), 30, 36},
        {"ESC A 10 then LF: n/72 or n/60", spacing72(10) + "\n", 10, 12},
        {"ESC + 60 then LF: n/360 on both", spacing360(60) + "\n", 12, 12},
    };
    // One stream goes to both printers, so the setting passed to print() alone makes the
    // difference. "A" is at the top of the page, which makes the top of "X" the distance between
    // them.
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stream = "A" + c.between + "X";
        EXPECT_NEAR(placed(print(stream), U"X").top, c.nine, 1e-9);
        EXPECT_NEAR(placed(print(stream, twentyFourPin()), U"X").top, c.twentyFour, 1e-9);
    }
}

}  // namespace
