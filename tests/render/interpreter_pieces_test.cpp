// Streams that strike the same cell again and again, graphics printed a
// column at a time, streams given in pieces, and streams past the page limit.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_test_support.h"
#include "support/escp_commands.h"

namespace {

using render_test::bytes;
using render_test::esc;
using render_test::print;
using render_test::runTexts;

constexpr int kStrikes = 1000;
constexpr int kColumns = 400;  // ESC K columns that fit between the margins

std::string repeated(const std::string& part, int times) {
    std::string stream;
    for (int i = 0; i < times; ++i) stream += part;
    return stream;
}

// ESC K with one column of dots.
std::string oneColumn(int dots) { return esc('K', bytes({1, 0, dots})); }

TEST(Overprint, TheSameCharacterStruckAgainIsOneGlyph) {
    struct Case {
        const char* name;
        std::string stream;
        std::string runs;
    };
    const Case cases[] = {
        {"backspace", repeated("A\b", kStrikes), "A"},
        {"carriage return", repeated("A\r", kStrikes), "A"},
        {"absolute position", repeated(esc('$', bytes({0, 0})) + "A", kStrikes), "A"},
        {"a word typed over", repeated("Word\r", kStrikes) + "Words", "Word|s"},
        {"another character stays", "A\bB\bA\bB", "A|B"},
        {"another style stays", "A\b" + esc('E') + "A\b" + esc('F') + "A", "A|A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runTexts(print(c.stream)), c.runs);
    }
}

TEST(Overprint, ACancelledLineTakesItsGlyphsAlong) {
    // The cancelled B is gone, so a B struck there later is printed.
    EXPECT_EQ(runTexts(print("A\rxB\x18\rA\rxB")), "A|xB");
    // The A of the first line stays: cancelling the second loses nothing of it.
    EXPECT_EQ(runTexts(print("A\rA\x18\rB")), "A|B");
}

TEST(BandMerge, OneColumnImagesOfALineAreOneImage) {
    struct Case {
        const char* name;
        std::string stream;
        int columns;
        std::vector<int> firstColumnRow;  // rows whose dots the first column has
    };
    const Case cases[] = {
        {"side by side", repeated(oneColumn(0xff), kColumns), kColumns, {0, 7}},
        {"over each other", repeated(oneColumn(0xff) + "\r", kStrikes), 1, {0, 7}},
        {"dots added up", oneColumn(0x80) + "\r" + oneColumn(0x01), 1, {0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = print(c.stream);
        ASSERT_EQ(document.pages.at(0).bands.size(), 1u);
        const render::DotBand& band = document.pages[0].bands[0];
        EXPECT_EQ(band.columns, c.columns);
        EXPECT_EQ(band.dots.size(), static_cast<std::size_t>(c.columns));
        for (int row : c.firstColumnRow) EXPECT_TRUE(band.dot(0, row)) << row;
    }
}

TEST(BandMerge, BandsApartOrOfOtherLinesStayApart) {
    // A gap of one column (ESC $ counts in the 1/60 inch of ESC K), the next line, another density.
    const std::string gap = oneColumn(0xff) + esc('$', bytes({2, 0})) + oneColumn(0xff);
    EXPECT_EQ(print(gap).pages.at(0).bands.size(), 2u);
    EXPECT_EQ(print(oneColumn(0xff) + "\n" + oneColumn(0xff)).pages.at(0).bands.size(), 2u);
    EXPECT_EQ(print(oneColumn(0xff) + esc('L', bytes({1, 0, 0xff}))).pages.at(0).bands.size(), 2u);
}

TEST(BandMerge, ACancelledLineTakesItsDotsAlong) {
    const render::Document document = print(oneColumn(0x80) + "\r" + oneColumn(0x01) + oneColumn(0x01) + "\x18");
    ASSERT_EQ(document.pages.at(0).bands.size(), 1u);
    const render::DotBand& band = document.pages[0].bands[0];
    EXPECT_EQ(band.columns, 1);
    EXPECT_TRUE(band.dot(0, 0));
    EXPECT_FALSE(band.dot(0, 7));
}

// Keeps the pages it is given and when it got them.
class PageLog : public render::PageSink {
public:
    void takePage(const render::Page& page) override { pages.push_back(page); }
    std::vector<render::Page> pages;
};

// The texts and bands of every page, to compare two printouts.
std::string describe(const std::vector<render::Page>& pages) {
    std::string text;
    for (const render::Page& page : pages) {
        text += "page " + std::to_string(page.height) + "\n";
        for (const render::TextRun& run : page.runs) {
            text += "run " + std::to_string(run.x) + " " + std::to_string(run.baseline) + " " + std::to_string(run.cellWidth) + " ";
            for (char32_t c : run.text) text += std::to_string(static_cast<unsigned>(c)) + ",";
            text += "\n";
        }
        for (const render::DotBand& band : page.bands) {
            text += "band " + std::to_string(band.x) + " " + std::to_string(band.top) + " " + std::to_string(band.columns) + " " +
                    std::string(band.dots.begin(), band.dots.end()) + "\n";
        }
        text += "extent " + std::to_string(page.extent.left) + " " + std::to_string(page.extent.bottom) + "\n";
    }
    return text;
}

TEST(StreamInPieces, AnyPieceSizePrintsTheSamePages) {
    // Commands of every layout, split wherever the pieces end.
    const std::string stream = esc('@') + esc('E') + "Bold" + esc('F') + esc('$', bytes({10, 0})) + "at ten\r\n" +
                               esc('*', bytes({1, 3, 0, 0xff, 0x81, 0xff})) + esc('D', bytes({4, 8, 0})) + "\ttab\r\n" +
                               esc('C', bytes({0, 2})) + "short page\f" + esc('3', bytes({40})) + "next\nline\x08_" + "\f" +
                               esc('K', bytes({2, 0, 0x18, 0x18})) + "end";
    const std::string whole = describe(print(stream).pages);
    for (std::size_t size : {1u, 2u, 3u, 5u, 7u, 64u}) {
        SCOPED_TRACE(size);
        PageLog log;
        render::StreamInterpreter interpreter(render_test::codePages(), render::PrinterSettings{}, log);
        for (std::size_t at = 0; at < stream.size(); at += size) interpreter.feed(std::string_view(stream).substr(at, size));
        interpreter.finish();
        EXPECT_EQ(describe(log.pages), whole);
    }
}

TEST(StreamInPieces, FormsUnitsTablesAndRasterInPiecesOnBothPrinters) {
    // A one-line form, a feed across seven of them at once, national
    // characters, an ESC/P 2 unit, page format and move, raster graphics
    // (drawn by the 24-pin printer only) and a code page put in a table.
    const std::string stream = "A" + sent::pageLengthLines(1) + sent::feed216(255) + "B" + sent::international(1) + "@" +
                               sent::pageLengthInches(4) + sent::unit(10) + sent::pageFormat(360, 5000) +
                               sent::absoluteVertical(720) + "C" + sent::raster(0, 10, 10, 2, 8, sent::bytes({0xa5, 0x5a})) +
                               sent::assignTable(1, 3, 0) + "\x9b" + sent::kFormFeed + sent::script(0) + "D";
    for (const render::PrinterSettings& settings : {render::PrinterSettings{}, render_test::twentyFourPin()}) {
        SCOPED_TRACE(settings.pins == render::Pins::nine ? "9 pins" : "24 pins");
        const std::string whole = describe(print(stream, settings).pages);
        for (std::size_t size : {1u, 2u, 3u, 7u, 64u}) {
            SCOPED_TRACE(size);
            PageLog log;
            render::StreamInterpreter interpreter(render_test::codePages(), settings, log);
            for (std::size_t at = 0; at < stream.size(); at += size) interpreter.feed(std::string_view(stream).substr(at, size));
            interpreter.finish();
            EXPECT_EQ(describe(log.pages), whole);
        }
    }
    // On continuous paper the feed ejects seven one-line forms at once, each
    // handed on at its own height; B's line, 1/72 inch down the next, becomes
    // the top of the 4-inch form ESC C NUL 4 sets, and B moves up with it.
    PageLog log;
    render::StreamInterpreter interpreter(render_test::codePages(), render::PrinterSettings{}, log);
    interpreter.feed(stream);
    interpreter.finish();
    ASSERT_EQ(log.pages.size(), 9u);
    for (std::size_t page = 0; page < 7; ++page) EXPECT_NEAR(log.pages[page].height, 12.0, 1e-9) << page;
    EXPECT_NEAR(log.pages[7].height, 288.0, 1e-9);
    EXPECT_NEAR(log.pages[8].height, 288.0, 1e-9);
    ASSERT_FALSE(log.pages[7].runs.empty());
    EXPECT_EQ(log.pages[7].runs[0].text, U"B\u00e0");  // the @ after ESC R 1 is the French à
    EXPECT_NEAR(log.pages[7].runs[0].baseline, render::kCharacterAscent, 1e-9);
}

TEST(StreamInPieces, EachPageIsHandedOnWhenTheNextStarts) {
    PageLog log;
    render::StreamInterpreter interpreter(render_test::codePages(), render::PrinterSettings{}, log);
    interpreter.feed("first\f");
    EXPECT_EQ(log.pages.size(), 0u);  // a form feed alone starts no page
    interpreter.feed("second");
    ASSERT_EQ(log.pages.size(), 1u);
    EXPECT_FALSE(log.pages[0].extent.empty);
    interpreter.feed(esc('K', bytes({1})));  // a command that waits for its last bytes
    interpreter.finish();
    EXPECT_EQ(log.pages.size(), 2u);
}

TEST(StreamInPieces, PastThePageLimitNothingIsKept) {
    PageLog log;
    render::StreamInterpreter interpreter(render_test::codePages(), render::PrinterSettings{}, log);
    interpreter.feed(repeated("x\f", render::kMostPages));
    EXPECT_FALSE(interpreter.pagesDropped());
    interpreter.feed("y");
    EXPECT_TRUE(interpreter.pagesDropped());
    // Whatever follows is not even looked at: an unfinished command is not kept either.
    interpreter.feed(esc('K', bytes({0xff, 0xff})));
    interpreter.finish();
    EXPECT_EQ(log.pages.size(), static_cast<std::size_t>(render::kMostPages));
}

}  // namespace
