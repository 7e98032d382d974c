/*
 * Checks how text lands on the page: cell width and wrapping, line feeds, carriage moves, styles,
 * scripts, the reset by ESC @ and the decoding of bytes to characters. The table-driven tests run
 * short streams through print() and compare the runs of the first page; a change of style or a
 * move of the carriage starts a new run, and runTexts joins them with a bar. Distances are in
 * points, x counted from kOffset, and a pica cell is 7.2 wide. The pitch table serves two tests:
 * one measures the cell, the other fills a whole line with it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/page_model.h"
#include "render_test_support.h"

namespace {

using namespace render_test;

// Strings rather than chars, so that + joins them; two chars added together would give a number.
const std::string kSI(1, escp::kShiftIn);
const std::string kDC2(1, escp::kDeviceControl2);
const std::string kSO(1, escp::kShiftOut);
const std::string kDC4(1, escp::kDeviceControl4);

// The two numbers belong together: charactersPerLine is 8 * cpi, rounded down where only part of a
// cell is left.
struct PitchCase {
    const char* name;
    std::string prefix;
    double cpi;             // characters per inch
    int charactersPerLine;  // how many fit in the 8-inch line before the printer wraps
};

// Condensed changes the pitch it meets: pica becomes 120 / 7 cpi and elite 20, in either order of
// sending, while 15 cpi stays as it is. Double width halves the result, so condensed elite comes
// to 10. In ESC ! bit 0 is elite, bit 2 condensed and bit 5 double width. The table must stand
// after the strings above, because it reads them and objects in one file are initialised in the
// order of their definition.
const std::vector<PitchCase> kPitches = {
    {"pica after power-on", "", 10.0, 80},
    {"elite", esc('M'), 12.0, 96},
    {"fifteen", esc('g'), 15.0, 120},
    {"condensed pica", kSI, 120.0 / 7.0, 137},
    {"condensed by ESC SI", esc('\x0f'), 120.0 / 7.0, 137},
    {"condensed elite", esc('M') + kSI, 20.0, 160},
    {"condensed then elite", kSI + esc('M'), 20.0, 160},
    {"condensed elite back to pica", esc('M') + kSI + esc('P'), 120.0 / 7.0, 137},
    {"condensed off", kSI + kDC2, 10.0, 80},
    {"fifteen ignores condensed", esc('g') + kSI, 15.0, 120},
    {"letter quality keeps the pitch", esc('M') + kSI + esc('x', "\x01") + esc('x', bytes({0})), 20.0, 160},
    {"double width", esc('W', "\x01"), 5.0, 40},
    {"double width by digit", esc('W', "1"), 5.0, 40},
    {"double width off", esc('W', "\x01") + esc('W', bytes({0})), 10.0, 80},
    {"one-line double width", kSO, 5.0, 40},
    {"one-line double width off", kSO + kDC4, 10.0, 80},
    {"double width condensed elite", esc('M') + kSI + esc('W', "\x01"), 10.0, 80},
    {"master select elite", esc('!', "\x01"), 12.0, 96},
    {"master select condensed", esc('!', "\x04"), 120.0 / 7.0, 137},
    {"master select condensed elite", esc('!', "\x05"), 20.0, 160},
    {"master select double width", esc('!', "\x20"), 5.0, 40},
};

TEST(InterpreterPitch, CellWidthIsExactlySeventyTwoOverCpi) {
    for (const PitchCase& c : kPitches) {
        SCOPED_TRACE(c.name);
        const render::Document document = print(c.prefix + "ABC");
        ASSERT_EQ(runTexts(document), "ABC");
        const render::TextRun& run = document.pages[0].runs[0];
        // In points, 20 cpi gives 72 / 20 = 3.6, and double-width pica 72 / 5 = 14.4.
        EXPECT_NEAR(run.cellWidth, 72.0 / c.cpi, kTolerance);
        EXPECT_NEAR(run.x, kOffset, kTolerance);
    }
}

// Whole lines show that the cell is exact, not rounded: at 17.14 cpi 137
// characters fit in 8 inches and the 138th wraps; at 20 cpi all 160 fit.
TEST(InterpreterPitch, LineHoldsExactlyTheCellsThatFitInEightInches) {
    for (const PitchCase& c : kPitches) {
        SCOPED_TRACE(c.name);
        // At 120 / 7 cpi a cell is 4.2 points: 137 cells end at 575.4 of the line's 576, and one
        // more would end at 579.6. The y is thus the first character that does not fit, and must
        // start a new line at the margin.
        const render::Document document = print(c.prefix + std::string(c.charactersPerLine, 'x') + "y");
        const std::vector<render::TextRun>& runs = document.pages[0].runs;
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].text.size(), static_cast<std::size_t>(c.charactersPerLine));
        EXPECT_EQ(runs[1].text, U"y");
        EXPECT_NEAR(runs[1].x, kOffset, kTolerance);
        // Only that the y is lower; the distance of a feed is the subject of the spacing test.
        EXPECT_GT(runs[1].baseline, runs[0].baseline);
    }
}

// bColumn is 0 where the carriage returns to the margin and also 1 where it stays just behind the
// A.
struct SpacingCase {
    const char* name;
    std::string between;  // sent between "A" and "B"
    double advance;       // baseline distance in points
    double bColumn;       // B's x in pica cells from the margin
};

TEST(InterpreterVertical, SpacingCommandsAndFeeds) {
    const std::string lf(1, escp::kLineFeed);
    // ESC 3 and ESC J count 1/216 inch, which is n / 3 points: 54 gives 18 and 108 gives 36. ESC +
    // counts 1/360 inch, n / 5 points: 36 gives 7.2. ESC A works from the next feed on, with no
    // ESC 2 after it. ESC J feeds its own distance whatever ESC 0 has set, and leaves the carriage
    // where the A ended, while LF and VT also return it to the margin.
    const std::vector<SpacingCase> cases = {
        {"power-on spacing is 1/6 inch", lf, 12.0, 0},
        {"ESC 0 is 1/8 inch", esc('0') + lf, 9.0, 0},
        {"ESC 1 is 7/72 inch", esc('1') + lf, 7.0, 0},
        {"ESC 2 is 1/6 inch again", esc('0') + esc('2') + lf, 12.0, 0},
        {"ESC 3 54 is 54/216 inch", esc('3', bytes({54})) + lf, 18.0, 0},
        {"ESC A 10 is 10/72 inch", esc('A', bytes({10})) + lf, 10.0, 0},
        {"ESC + 36 is 36/360 inch", esc('+', bytes({36})) + lf, 7.2, 0},
        {"VT feeds like LF", esc('0') + "\x0b", 9.0, 0},
        {"two line feeds", esc('0') + lf + lf, 18.0, 0},
        {"ESC J feeds once and keeps the carriage", esc('0') + esc('J', bytes({108})), 36.0, 1},
        {"CR returns without feeding", "\r", 0.0, 0},
        {"CR LF", "\r\n", 12.0, 0},
    };
    for (const SpacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = print("A" + c.between + "B");
        const std::vector<render::TextRun>& runs = document.pages[0].runs;
        // Even after a lone CR, where B lands on top of A, the two stay separate runs.
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_NEAR(runs[1].baseline - runs[0].baseline, c.advance, kTolerance);
        EXPECT_NEAR(runs[1].x, kOffset + 7.2 * c.bColumn, kTolerance);
    }
}

TEST(InterpreterVertical, FirstLineStandsAtTheTopOfTheForm) {
    const render::Document document = print("A");
    const render::Extent& extent = document.pages[0].extent;
    // The baseline lies one ascent below the top edge, so the character's top touches 0. The
    // extent takes in the full 7.2-point cell, not just the ink of the A.
    EXPECT_NEAR(document.pages[0].runs[0].baseline, render::kCharacterAscent, kTolerance);
    EXPECT_NEAR(extent.top, 0.0, kTolerance);
    EXPECT_NEAR(extent.bottom, render::kCharacterHeight, kTolerance);
    EXPECT_NEAR(extent.left, kOffset, kTolerance);
    EXPECT_NEAR(extent.right, kOffset + 7.2, kTolerance);
}

struct PositionCase {
    const char* name;
    std::string stream;
    std::string texts;  // runs on the page
    double lastX;       // x of the last run
};

TEST(InterpreterHorizontal, CarriageMovesAndMargins) {
    // ESC l, ESC Q and ESC D count character columns, so a left margin of 5 is 5 * 7.2 = 36
    // points. ESC $ counts 1/60 inch, low byte first: 60, 0 is one inch, while 0, 2 is 512/60 inch
    // or 614.4 points, past the 576 of the line, and is ignored. With stops at 3 and 10 only, the
    // third tab finds none and does not move, so B and C form one run. An ignored move leaves AB
    // whole for the same reason.
    const std::vector<PositionCase> cases = {
        {"LF alone returns to the margin", "ABC\nDEF", "ABC|DEF", kOffset},
        {"many LFs never staircase", "AB\nCD\nEF\nGH", "AB|CD|EF|GH", kOffset},
        {"LF returns to the left margin set", esc('l', bytes({5})) + "ABC\nDEF", "ABC|DEF", kOffset + 36},
        {"CR returns to the margin", "ABC\rX", "ABC|X", kOffset},
        {"BS goes back one cell", "AB\bX", "AB|X", kOffset + 7.2},
        {"BS stops at the margin", "A\b\b\bX", "A|X", kOffset},
        {"HT goes to the next eighth cell", "A\tB", "A|B", kOffset + 8 * 7.2},
        {"HT at elite counts elite cells", esc('M') + "A\tB", "A|B", kOffset + 8 * 6.0},
        {"ESC D sets the tab stops", esc('D', bytes({3, 10, 0})) + "\tA\tB\tC", "A|BC", kOffset + 10 * 7.2},
        {"ESC D with no stops clears them", esc('D', bytes({0})) + "A\tB", "AB", kOffset},
        {"ESC $ is in sixtieths from the margin", "A" + esc('$', bytes({60, 0})) + "B", "A|B", kOffset + 72},
        {"ESC $ counts from the left margin", esc('l', bytes({10})) + esc('$', bytes({60, 0})) + "B", "B",
         kOffset + 72 + 72},
        {"ESC $ past the right margin is ignored", "A" + esc('$', bytes({0, 2})) + "B", "AB", kOffset},
        {"ESC Q wraps at the right margin", esc('Q', bytes({3})) + "ABCD", "ABC|D", kOffset},
        {"ESC Q inside the left margin is ignored", esc('l', bytes({5})) + esc('Q', bytes({4})) + "A", "A", kOffset + 36},
        {"CAN drops the line so far", "AB\nCD\x18XY", "AB|XY", kOffset},
        {"NUL and BEL print nothing, DEL deletes the A", std::string("A\x7f") + '\0' + "\x07" + "B", "B", kOffset},
        {"NUL and BEL print nothing", std::string("A") + '\0' + "\x07" + "B", "AB", kOffset},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = print(c.stream);
        EXPECT_EQ(runTexts(document), c.texts);
        // Stops here on an empty page, since back() of an empty vector is undefined behaviour.
        // Where a case prints a single run, lastX is where that run starts.
        ASSERT_FALSE(document.pages[0].runs.empty());
        EXPECT_NEAR(document.pages[0].runs.back().x, c.lastX, kTolerance);
    }
}

TEST(InterpreterDoubleHeight, TallerFromTheSameBaselineAndSpacingUnchanged) {
    // On the second line: the first line of a page is never doubled.
    const render::Document document = print("\n" + esc('0') + "A" + esc('w', "\x01") + "GROUP" + esc('w', bytes({0})) + "B\nC");
    ASSERT_EQ(runTexts(document), "A|GROUP|B|C");
    const std::vector<render::TextRun>& runs = document.pages[0].runs;
    EXPECT_EQ(runs[0].verticalScale, 1.0);
    EXPECT_EQ(runs[1].verticalScale, 2.0);
    EXPECT_TRUE(runs[1].style.doubleHeight);
    // Double height leaves the width alone: GROUP keeps the pica cell and, as the next checks
    // show, the baseline of its neighbours, so it grows upwards only.
    EXPECT_NEAR(runs[1].cellWidth, 7.2, kTolerance);
    EXPECT_EQ(runs[2].verticalScale, 1.0);
    EXPECT_NEAR(runs[1].baseline, runs[0].baseline, kTolerance);
    EXPECT_NEAR(runs[2].baseline, runs[0].baseline, kTolerance);
    // The feed after the tall line is still the 9 points of ESC 0; the height of the characters
    // does not widen it.
    EXPECT_NEAR(runs[3].baseline - runs[0].baseline, 9.0, kTolerance);
    // The tall characters reach twice as far above the baseline.
    EXPECT_NEAR(document.pages[0].extent.top, runs[1].baseline - 2 * render::kCharacterAscent, kTolerance);
}

TEST(InterpreterStyle, EffectsOnAndOff) {
    struct StyleCase {
        const char* name;
        std::string stream;
        render::TextStyle style;  // of the first run
    };
    // Each expected style names only what differs from the default, and the whole TextStyle is
    // compared, so a command with a side effect on another member fails too. Switches take the
    // number or its digit, 1 or '1'; ESC - 7 and ESC S 2 change nothing. In ESC ! 0x08 is
    // emphasised, 0x40 italic and 0x80 underline, and 0 also ends an italic begun by ESC 4. Elite
    // has 12 columns in a cell and 12 cells to the inch, hence 144. Designated initialisers must
    // follow the order of the members.
    const std::vector<StyleCase> cases = {
        {"ESC E emphasised", esc('E') + "A", {.emphasised = true}},
        {"ESC F bold off", esc('E') + esc('F') + "A", {}},
        {"ESC G double strike", esc('G') + "A", {.doubleStrike = true}},
        {"ESC H double strike off", esc('G') + esc('H') + "A", {}},
        {"ESC 4 italic", esc('4') + "A", {.italic = true}},
        {"ESC 5 italic off", esc('4') + esc('5') + "A", {}},
        {"ESC - 1 underline", esc('-', "\x01") + "A", {.underline = true}},
        {"ESC - '1' underline", esc('-', "1") + "A", {.underline = true}},
        {"ESC - '0' underline off", esc('-', "1") + esc('-', "0") + "A", {}},
        {"ESC - 7 changes nothing", esc('-', "\x07") + "A", {}},
        {"ESC W double width", esc('W', "\x01") + "A", {.doubleWidth = true}},
        {"ESC ! bits", esc('!', bytes({0x08 | 0x40 | 0x80})) + "A", {.emphasised = true, .italic = true, .underline = true}},
        {"ESC ! 0 clears", esc('E') + esc('4') + esc('!', bytes({0})) + "A", {}},
        {"ESC x 1 letter quality", esc('x', "\x01") + "A", {.letterQuality = true}},
        {"ESC x '0' draft", esc('x', "\x01") + esc('x', "0") + "A", {}},
        {"ESC S 0 superscript", esc('S', bytes({0})) + "A", {.script = render::Script::superscript}},
        {"ESC S '1' subscript", esc('S', "1") + "A", {.script = render::Script::subscript}},
        {"ESC S 2 changes nothing", esc('S', "\x02") + "A", {}},
        {"ESC T ends the script", esc('S', "1") + esc('T') + "A", {}},
        {"elite prints twelve columns a cell", esc('M') + "A", {.horizontalDensity = 144.0}},
        {"double width keeps the density of the pitch", esc('W', "1") + "A", {.doubleWidth = true}},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = print(c.stream);
        ASSERT_EQ(runTexts(document), "A");
        EXPECT_TRUE(document.pages[0].runs[0].style == c.style);
    }
}

// Superscript and subscript are two thirds as tall, the superscript's top
// and the subscript's bottom where a full character's are; both keep the cell.
TEST(InterpreterScript, SmallerInTheUpperOrLowerPartOfTheLine) {
    // The text starts on the second line because D needs double height, which has no effect on the
    // first line of a page. B is the superscript, C the subscript and D the tall superscript; A is
    // the full-size measure for them.
    const render::Document document =
        print("\nA" + esc('S', bytes({0})) + "B" + esc('S', bytes({1})) + "C" + esc('w', "1") + esc('S', bytes({0})) + "D");
    ASSERT_EQ(runTexts(document), "A|B|C|D");
    const std::vector<render::TextRun>& runs = document.pages[0].runs;
    const double fullTop = runs[0].baseline - render::kCharacterAscent;
    const double fullBottom = runs[0].baseline + render::kCharacterDescent;
    for (int i : {1, 2}) EXPECT_NEAR(runs[i].verticalScale, 2.0 / 3.0, kTolerance);
    // Shrinking to two thirds with the top kept moves the superscript's baseline up by a third of
    // the ascent; with the bottom kept, the subscript's moves down by a third of the descent. So
    // the two leave A's baseline in opposite directions.
    EXPECT_NEAR(runs[1].baseline - render::kCharacterAscent * runs[1].verticalScale, fullTop, kTolerance);
    EXPECT_NEAR(runs[2].baseline + render::kCharacterDescent * runs[2].verticalScale, fullBottom, kTolerance);
    EXPECT_LT(runs[1].baseline, runs[0].baseline);
    EXPECT_GT(runs[2].baseline, runs[0].baseline);
    EXPECT_NEAR(runs[2].cellWidth, runs[0].cellWidth, kTolerance);
    // Double-height superscript: two thirds of double height, its top where the tall character's is.
    EXPECT_NEAR(runs[3].verticalScale, 4.0 / 3.0, kTolerance);
    // At scale 2 * 2/3 = 4/3 with the top two ascents above A's baseline, D's own baseline is
    // raised by 2 - 4/3, two thirds of an ascent.
    EXPECT_NEAR(runs[3].baseline - render::kCharacterAscent * runs[3].verticalScale,
                runs[0].baseline - 2 * render::kCharacterAscent, kTolerance);
}

// Every setting ESC @ resets, each sent before it; the text after ESC @
// prints as after power-on, and ESC @ itself does not move the paper.
TEST(InterpreterInitialise, ResetsEverySettingWithoutFeeding) {
    const std::vector<std::pair<const char*, std::string>> settings = {
        {"condensed", kSI},
        {"elite", esc('M')},
        {"fifteen", esc('g')},
        {"double width", esc('W', "\x01")},
        {"one-line double width", kSO},
        {"double height", esc('w', "\x01")},
        {"bold", esc('E')},
        {"double strike", esc('G')},
        {"italic", esc('4')},
        {"underline", esc('-', "\x01")},
        {"1/8 inch spacing", esc('0')},
        {"left margin", esc('l', bytes({5}))},
        {"right margin", esc('Q', bytes({2}))},
        {"tab stops", esc('D', bytes({2, 0}))},
        {"italic table", esc('t', bytes({0}))},
        {"letter quality", esc('x', "\x01")},
        {"superscript", esc('S', bytes({0}))},
    };
    for (const auto& [name, setting] : settings) {
        SCOPED_TRACE(name);
        // Q is printed before the setting, so its baseline is a measure the setting cannot touch,
        // and its line feed puts R on the second line, where double height takes hold. ESC @
        // returns the carriage but does not feed, so ABC is printed over R on that same line.
        const render::Document document = print("Q\n" + setting + "R" + esc('@') + "ABC\tD\n\xc1");
        const std::vector<render::TextRun>& runs = document.pages[0].runs;
        // The runs are Q, R, ABC, D and the last character. A setting that survived could change
        // the count: a right margin of 2 would wrap ABC, and with the only tab stop at 2 already
        // passed, the tab would not move and D would join ABC.
        ASSERT_EQ(runs.size(), 5u);
        const render::TextRun& abc = runs[2];
        EXPECT_EQ(abc.text, U"ABC");
        EXPECT_NEAR(abc.baseline, runs[0].baseline + 12.0, kTolerance);
        EXPECT_NEAR(abc.x, kOffset, kTolerance);
        EXPECT_NEAR(abc.cellWidth, 7.2, kTolerance);
        EXPECT_EQ(abc.verticalScale, 1.0);
        EXPECT_TRUE(abc.style == render::TextStyle{});
        // D at column 8 shows the power-on tab stops, and the next check the power-on spacing of
        // 1/6 inch.
        EXPECT_NEAR(runs[3].x, kOffset + 8 * 7.2, kTolerance);
        EXPECT_NEAR(runs[4].baseline - abc.baseline, 12.0, kTolerance);
        // Code C1 is a box-drawing character in PC437 but an A in the italic table, so this shows
        // which table is in use after the reset.
        EXPECT_EQ(runs[4].text, U"┴");
    }
}

TEST(InterpreterCharacters, DecodedThroughPc437AndTheItalicTable) {
    struct CharacterCase {
        const char* name;
        std::string stream;
        std::u32string text;
        bool italic;
    };
    // The upper half of the italic table repeats the lower one 0x80 higher: C1 stands for 41, A,
    // and E2 for 62, b. The same C1 is therefore a letter there and a box-drawing character once
    // ESC t 1 has selected PC437.
    const std::vector<CharacterCase> cases = {
        {"ASCII", "Az~", U"Az~", false},
        {"PC437 letters", "\x80\x81\xe1", U"Çüß", false},
        {"PC437 box and block drawing", "\xb0\xc4\xdb", U"░─█", false},
        {"PC437 codes 80-9F print", "\x9b\x9c", U"¢£", false},
        {"italic table prints ASCII in italic", esc('t', bytes({0})) + "\xc1\xe2", U"Ab", true},
        {"ESC t 1 is PC437 again", esc('t', bytes({0})) + esc('t', "\x01") + "\xc1", U"┴", false},
    };
    for (const CharacterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = print(c.stream);
        // A single run is required, so that the text and style of run 0 speak for the whole
        // stream.
        ASSERT_EQ(document.pages[0].runs.size(), 1u);
        EXPECT_EQ(document.pages[0].runs[0].text, c.text);
        EXPECT_EQ(document.pages[0].runs[0].style.italic, c.italic);
    }
}

TEST(InterpreterCharacters, ItalicTableUpperControlsActAsControls) {
    // 8A is 0x80 above 0A and acts as LF here, so B goes down one line of 12 points. The literal
    // is split before the B because a hex escape takes in each hex digit that follows, and B is
    // one.
    const render::Document document = print(esc('t', bytes({0})) + "A\x8a" + "B");
    ASSERT_EQ(runTexts(document), "A|B");
    EXPECT_NEAR(document.pages[0].runs[1].baseline - document.pages[0].runs[0].baseline, 12.0, kTolerance);
}

}  // namespace
