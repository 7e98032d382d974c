/*
 * Sends byte streams to the printer interpreter through print() and checks the render::Document it
 * returns: its pages, text runs, dot bands and extents. Skipping and truncation are checked by
 * placing letters after or before a command, since a parameter byte read as text would show up in
 * runTexts. The graphics and page tests compare positions in points, 72 to the inch, with kOffset
 * as the x of the first column. The last test feeds long pseudo-random streams and checks only
 * bounds, because no exact result is known for them. The tests share no state.
 */
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/page_builder.h"
#include "render/page_model.h"
#include "render_test_support.h"

namespace {

using namespace render_test;

// Each unknown or unused command, with printable parameter bytes that would
// show up in the text if they were not skipped; "Z" after it is all that prints.
TEST(InterpreterSkipping, CommandsAreSkippedWithTheirParameters) {
    // The byte counts matter as much as the letters: one byte too few skipped would print a
    // parameter, one too many would swallow the Z. Plain raster of 2 rows by 9 dots takes two
    // bytes a row, so four; in the run-length one 0xff repeats X twice and 0 takes Y once, which
    // fills the 24 dots. For an unknown ESC * density the mode still fixes the column size: one
    // byte at 9, three at 34, six at 72. bytes() carries parameters that hold a NUL, where a plain
    // string literal would end.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"letter without parameters", esc('y')},
        {"ESC k n", esc('k', "X")},
        {"ESC R n", esc('R', "X")},
        {"ESC S n", esc('S', "X")},
        {"ESC SP n", esc(' ', "X")},
        {"ESC EM n", esc('\x19', "X")},
        {"ESC e m n", esc('e', "XY")},
        {"ESC backslash nL nH", esc('\\', "XY")},
        {"ESC ? c m", esc('?', "KL")},
        {"ESC X m nL nH", esc('X', "ABC")},
        {"ESC colon NUL n m", esc(':', bytes({0, 'X', 0}))},
        {"ESC C n lines", esc('C', "X")},
        {"ESC C NUL n inches", esc('C', bytes({0, 'X'}))},
        {"ESC B vertical tabs", esc('B', bytes({'X', 'Y', 0}))},
        {"ESC b channel tabs", esc('b', bytes({'X', 'Y', 0}))},
        {"ESC ( with two data bytes", esc('(', bytes({'U', 2, 0, 'X', 'Y'}))},
        {"ESC . plain raster", esc('.', bytes({0, 'v', 'h', 2, 9, 0, 'W', 'X', 'Y', 'V'}))},
        {"ESC . run-length raster", esc('.', bytes({1, 'v', 'h', 1, 24, 0, 0xff, 'X', 0, 'Y'}))},
        {"ESC & two characters, 9-pin form", esc('&', bytes({0, 'A', 'B'}) + "aXXXXXXXXXXX" + "aYYYYYYYYYYY")},
        {"ESC * unknown 8-dot density", esc('*', bytes({9, 2, 0, 'X', 'Y'}))},
        {"ESC * unknown 24-dot density", esc('*', bytes({34, 1, 0, 'X', 'Y', 'W'}))},
        {"ESC * unknown 48-dot density", esc('*', bytes({72, 1, 0, 'U', 'V', 'W', 'X', 'Y', 'A'}))},
        {"ESC ^ unknown density", esc('^', bytes({2, 1, 0, 'X', 'Y'}))},
        {"ESC x, ESC I, ESC p", esc('x', "X") + esc('I', "X") + esc('p', "X")},
    };
    for (const auto& [name, command] : cases) {
        SCOPED_TRACE(name);
        const render::Document document = print(command + "Z");
        EXPECT_EQ(runTexts(document), "Z");
        // Skipped parameters must not move the carriage either, so Z stands in the first column.
        EXPECT_NEAR(document.pages[0].runs.at(0).x, kOffset, kTolerance);
    }
    // The 24-pin form of ESC &: three space bytes, then three bytes a column.
    const std::string twentyFourPinForm = esc('&', bytes({0, 'A', 'B', 'a', 1, 'c', 'X', 'Y', 'W', 'a', 0, 'c'}));
    // The middle space byte counts the columns: A has 1, so three data bytes follow, and B has 0,
    // so none do. The settings matter, since the 9-pin printer reads ESC & in the other form, with
    // one leading byte and eleven data bytes a character.
    const render::Document document = print(twentyFourPinForm + "Z", twentyFourPin());
    EXPECT_EQ(runTexts(document), "Z");
}

// A stream cut inside a command keeps what came before and ends there.
TEST(InterpreterTruncated, StreamCutInsideACommandEndsCleanly) {
    // Each tail ends before its command is complete. ESC K announces 5 columns and brings 2; the
    // raster needs 8 rows of one byte, and its counter 3 promises four literal bytes where two
    // follow; the 9-pin ESC & needs 12 bytes a character and gets 4. The X after ESC ( ^ is
    // printable data, yet must not print, because the command announced 4 bytes and only one came.
    // substr(0, 1) keeps just the ESC byte.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"ESC alone", esc('\0').substr(0, 1)},
        {"ESC w without its switch", esc('w')},
        {"ESC $ with one byte", esc('$', "\x01")},
        {"ESC K short of its data", esc('K', bytes({5, 0, 1, 2}))},
        {"ESC * short of its header", esc('*', bytes({39, 4}))},
        {"ESC ( short of its data", esc('(', bytes({'U', 9, 0, 1}))},
        {"ESC D without its NUL", esc('D', bytes({3, 4}))},
        {"ESC . run-length short of its rows", esc('.', bytes({1, 0, 0, 8, 8, 0, 3, 1, 2}))},
        {"ESC & short of a character", esc('&', bytes({0, 'A', 'A', 0, 5, 0, 1}))},
        {"ESC ( ^ short of its data", esc('(', bytes({'^', 4, 0, 'X'}))},
        {"ESC C NUL without inches", esc('C', bytes({0}))},
    };
    for (const auto& [name, tail] : cases) {
        SCOPED_TRACE(name);
        const render::Document document = print("AB" + tail);
        EXPECT_EQ(runTexts(document), "AB");
        // An unfinished command must not open a page of its own either.
        ASSERT_EQ(document.pages.size(), 1u);
    }
}

// The pitches are in points: 60 dpi is 72 / 60 = 1.2 between columns. Rows stand 1 point apart in
// the 8- and 9-dot modes and 72 / 180 = 0.4 in the 24-dot ones.
struct ImageCase {
    const char* name;
    std::string command;  // three columns: the top dot, the last dot of every byte, all dots
    double columnPitch;
    double rowPitch;
    int rows;
    bool highSpeed = false;  // column 2 then lacks the dots of column 1, its neighbours
};

TEST(InterpreterGraphics, DotsAtTheirDensityAndThePositionMovesPastThem) {
    // Each string starts with the column count, low byte first, then the columns from left to
    // right, bit 7 being the top dot. A 9-dot column takes two bytes, the ninth dot in bit 7 of
    // the second; its column 1 is 0x01 0x00, so only row 7 is set. In the 24-dot data column 1 is
    // 0x01 three times, which sets rows 7, 15 and 23.
    const std::string eight = bytes({3, 0, 0x80, 0x01, 0xff});
    const std::string nine = bytes({3, 0, 0x80, 0x00, 0x01, 0x00, 0xff, 0x80});
    const std::string twentyFour = bytes({3, 0, 0x80, 0x00, 0x00, 0x01, 0x01, 0x01, 0xff, 0xff, 0xff});
    const std::vector<ImageCase> cases = {
        {"ESC K 60 dpi", esc('K', eight), 72.0 / 60, 1.0, 8},
        {"ESC L 120 dpi", esc('L', eight), 72.0 / 120, 1.0, 8},
        {"ESC Y 120 dpi", esc('Y', eight), 72.0 / 120, 1.0, 8, true},
        {"ESC Z 240 dpi", esc('Z', eight), 72.0 / 240, 1.0, 8, true},
        {"ESC * 0 60 dpi", esc('*', bytes({0}) + eight), 72.0 / 60, 1.0, 8},
        {"ESC * 1 120 dpi", esc('*', bytes({1}) + eight), 72.0 / 120, 1.0, 8},
        {"ESC * 2 120 dpi", esc('*', bytes({2}) + eight), 72.0 / 120, 1.0, 8, true},
        {"ESC * 3 240 dpi", esc('*', bytes({3}) + eight), 72.0 / 240, 1.0, 8, true},
        {"ESC * 4 80 dpi", esc('*', bytes({4}) + eight), 72.0 / 80, 1.0, 8},
        {"ESC * 5 72 dpi", esc('*', bytes({5}) + eight), 1.0, 1.0, 8},
        {"ESC * 6 90 dpi", esc('*', bytes({6}) + eight), 72.0 / 90, 1.0, 8},
        {"ESC * 7 144 dpi", esc('*', bytes({7}) + eight), 72.0 / 144, 1.0, 8},
        {"ESC * 32 60 dpi, 24 dots", esc('*', bytes({32}) + twentyFour), 72.0 / 60, 0.4, 24},
        {"ESC * 33 120 dpi, 24 dots", esc('*', bytes({33}) + twentyFour), 72.0 / 120, 0.4, 24},
        {"ESC * 38 90 dpi, 24 dots", esc('*', bytes({38}) + twentyFour), 72.0 / 90, 0.4, 24},
        {"ESC * 39 180 dpi, 24 dots", esc('*', bytes({39}) + twentyFour), 72.0 / 180, 0.4, 24},
        {"ESC * 40 360 dpi, 24 dots", esc('*', bytes({40}) + twentyFour), 72.0 / 360, 0.4, 24},
        {"ESC ^ 0 60 dpi, 9 dots", esc('^', bytes({0}) + nine), 72.0 / 60, 1.0, 9},
        {"ESC ^ 1 120 dpi, 9 dots", esc('^', bytes({1}) + nine), 72.0 / 120, 1.0, 9},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The line feed puts the graphics on the second line, so the band's top is at 12 points
        // rather than 0, and the A after the command shows where the carriage was left.
        const render::Document document = print("\n" + c.command + "A");
        const render::Page& page = document.pages[0];
        ASSERT_EQ(page.bands.size(), 1u);
        const render::DotBand& band = page.bands[0];
        EXPECT_NEAR(band.x, kOffset, kTolerance);
        EXPECT_NEAR(band.top, 12.0, kTolerance);
        EXPECT_NEAR(band.columnPitch, c.columnPitch, kTolerance);
        EXPECT_NEAR(band.rowPitch, c.rowPitch, kTolerance);
        EXPECT_EQ(band.rows, c.rows);
        EXPECT_EQ(band.columns, 3);
        // Column 0 has only its top dot, column 1 the last dot of each byte, column 2 all.
        for (int row = 0; row < c.rows; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(band.dot(0, row), row == 0);
            EXPECT_EQ(band.dot(1, row), row % 8 == 7);
            // At high speed a dot is dropped when the column before has one in the same row.
            // Column 1 has row 7, so column 2 loses it there; column 0's top dot is two columns
            // back and leaves row 0 alone.
            EXPECT_EQ(band.dot(2, row), !c.highSpeed || row % 8 != 7);
        }
        // Asking for a dot outside the band gives false, one column past the last as well as one
        // row past.
        EXPECT_FALSE(band.dot(3, 0));
        EXPECT_FALSE(band.dot(0, c.rows));
        ASSERT_EQ(runTexts(document), "A");
        // At 60 dpi the A starts 3 * 1.2 = 3.6 points from the margin, at 240 dpi 0.9: the
        // carriage is not rounded to a character cell.
        EXPECT_NEAR(page.runs[0].x, kOffset + 3 * c.columnPitch, kTolerance);
        EXPECT_NEAR(page.extent.right, kOffset + 3 * c.columnPitch + 7.2, kTolerance);
        // The extent reaches down to whichever ends lower, the dots or the A: 24 rows at 0.4 end
        // at 12 + 9.6 = 21.6, 8 rows at 20.
        EXPECT_NEAR(page.extent.bottom, std::max(12.0 + c.rows * c.rowPitch, 12.0 + render::kCharacterHeight), kTolerance);
    }
}

TEST(InterpreterGraphics, ColumnsPastTheRightMarginAreDropped) {
    std::string data(100, '\xff');
    // ESC Q 1 leaves a line of one cell, 7.2 points, and 7.2 / 1.2 gives the six columns. The
    // other 94 data bytes must still be read, or they would be taken for characters. CR then
    // brings the carriage back so that the A has room.
    const render::Document document = print(esc('Q', bytes({1})) + esc('K', bytes({100, 0}) + data) + "\rA");
    ASSERT_EQ(document.pages[0].bands.size(), 1u);
    EXPECT_EQ(document.pages[0].bands[0].columns, 6);  // one pica cell holds six 60-dpi columns
    EXPECT_EQ(runTexts(document), "A");
}

TEST(InterpreterPages, FormFeedsAndTheBottomOfThePage) {
    // A negative lastBaseline marks a case whose last page must have no text.
    struct PageCase {
        const char* name;
        std::string stream;
        std::size_t pages;
        double lastBaseline;  // of the last run, on the last page
    };
    const std::string sixtySixLines(66, '\n');
    const double top = render::kCharacterAscent;
    // FF ends the page, but the next one starts only when something more arrives, so A and FF give
    // one page, while a second FF does leave a blank one. At 12 points a line, 66 feeds reach 792,
    // the page height, so the next A opens page two. ESC 3 200 feeds 200/216 inch, 66.67 points;
    // twelve feeds make 800, and the 8 points beyond 792 carry over to the second page.
    const std::vector<PageCase> cases = {
        {"nothing is one blank page", "", 1, -1},
        {"FF after the text ejects it, starting no page", "A\f", 1, top},
        {"FF before text starts page two at the top", "A\fB", 2, top},
        {"two FFs leave a blank page", "A\f\fB", 3, top},
        {"66 lines fill a page", std::string(65, '\n') + "A", 1, 65 * 12 + top},
        {"the 67th line is on page two", sixtySixLines + "A", 2, top},
        {"continuous paper carries a feed over", esc('3', bytes({200})) + std::string(12, '\n') + "A", 2,
         12 * 200 / 3.0 - 792 + top},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = print(c.stream);
        ASSERT_EQ(document.pages.size(), c.pages);
        EXPECT_EQ(document.width, 612.0);
        EXPECT_EQ(document.height, 792.0);
        for (const render::Page& page : document.pages) EXPECT_EQ(page.height, 792.0);
        EXPECT_FALSE(document.pagesDropped);
        const render::Page& last = document.pages.back();
        if (c.lastBaseline < 0) {
            EXPECT_TRUE(last.runs.empty());
            EXPECT_TRUE(last.extent.empty);
        } else {
            ASSERT_EQ(last.runs.size(), 1u);
            EXPECT_NEAR(last.runs[0].baseline, c.lastBaseline, 1e-6);
        }
    }
}

// On sheets; continuous paper prints such a line across the perforation.
TEST(InterpreterPages, LinesAtTheBottomOfASheetMoveToTheNextSheet) {
    render::PrinterSettings sheet;
    sheet.paper.feed = render::PaperFeed::sheet;
    // At 1/72-inch spacing a line 784 points down would cross the page's bottom edge.
    const std::string spacing = esc('A', bytes({1}));
    // ESC A 1 makes a line feed exactly 1 point, so 783 feeds put the line's top at 783. With one
    // more the character would pass 792; it then goes to the top of the second sheet, with no
    // remainder carried over as on continuous paper.
    const render::Document fits = print(spacing + std::string(783, '\n') + "A", sheet);
    ASSERT_EQ(fits.pages.size(), 1u);
    EXPECT_NEAR(fits.pages[0].runs.at(0).baseline, 783 + render::kCharacterAscent, kTolerance);
    const render::Document moves = print(spacing + std::string(784, '\n') + "A", sheet);
    ASSERT_EQ(moves.pages.size(), 2u);
    EXPECT_NEAR(moves.pages[1].runs.at(0).baseline, render::kCharacterAscent, kTolerance);
}

TEST(InterpreterPages, StreamPastThePageLimitIsCut) {
    std::string stream;
    // The <= sends one page more than the limit, and the B asks for yet another; the surplus must
    // be dropped and reported in pagesDropped.
    for (int page = 0; page <= render::kMostPages; ++page) stream += "A\f";
    const render::Document document = print(stream + "B");
    EXPECT_EQ(document.pages.size(), static_cast<std::size_t>(render::kMostPages));
    EXPECT_TRUE(document.pagesDropped);
}

// Random streams, some made mostly of ESC and its parameter letters: each
// finishes, keeps its pages within the limit and keeps no more characters
// and dots than it has bytes.
TEST(InterpreterRobustness, RandomStreamsStayWithinTheirInput) {
    constexpr std::size_t kSize = 10 * 1024 * 1024;
    // ESC stands four times among these 23 characters, so it is drawn more often than any single
    // letter.
    const std::string escapeHeavy = "\x1b\x1b\x1b\x1bKLYZ*^.(&DBb$C\n\f\t\b\x18";
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "uniform bytes" : "mostly commands");
        // The seed is fixed for each kind, so a failure can be repeated.
        std::mt19937 random(20240 + kind);
        std::string stream(kind == 0 ? kSize : kSize / 10, '\0');
        for (char& c : stream) {
            const auto value = random();
            // The low bit chooses between a random byte and a listed one; the shift by 8 takes the
            // byte itself from other bits, so the choice does not bias it. In the uniform kind
            // every byte is random.
            c = kind == 0 || value % 2 ? static_cast<char>(value >> 8) : escapeHeavy[(value >> 8) % escapeHeavy.size()];
        }
        // The 9-pin printer keeps no more than the stream's bytes; the 24-pin
        // one may draw run-length raster bands, up to 8 x 129 dot bytes a byte.
        for (const auto& [settings, most] : {std::pair{render::PrinterSettings{}, stream.size()},
                                             std::pair{twentyFourPin(), stream.size() * 8 * 129}}) {
            SCOPED_TRACE(settings.pins == render::Pins::nine ? "9 pins" : "24 pins");
            const render::Document document = print(stream, settings);
            ASSERT_GE(document.pages.size(), 1u);
            ASSERT_LE(document.pages.size(), static_cast<std::size_t>(render::kMostPages));
            std::size_t kept = 0;
            for (const render::Page& page : document.pages) {
                for (const render::TextRun& run : page.runs) {
                    kept += run.text.size();
                    ASSERT_GE(run.x, kOffset);
                    // The line is 8 inches, 576 points, and a run holds one cell per character, so
                    // its end is x plus cellWidth times the length. ASSERT stops at the first bad
                    // run instead of reporting a failure for each.
                    ASSERT_LE(run.x + run.cellWidth * run.text.size(), kOffset + 576.0 + kTolerance);
                }
                for (const render::DotBand& band : page.bands) kept += band.dots.size();
            }
            EXPECT_LE(kept, most);
            // Without this an interpreter that threw everything away would pass the bounds above.
            EXPECT_GT(kept, 0u);
        }
    }
}

}  // namespace
