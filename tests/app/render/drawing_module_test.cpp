/*
 * Checks a round trip: command lines are parsed into RenderOptions, packed by drawingJob, unpacked
 * by renderOptionsOf and compared field by field with what the parser gave. The expected side is
 * the parser's own result, so the checks do not depend on what the defaults are. A new option
 * needs a comparison here and a command line that moves it off its default, or its loss would go
 * unnoticed.
 */
#include "app/render/drawing_module.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Takes the words by value because argv needs writable pointers into strings that live through the
// call. The program name goes in first: inserting it after the pointers were taken could move the
// strings and leave them dangling. The closing null is not counted in argc, as in a real main.
std::expected<RenderOptions, std::string> parse(std::vector<std::string> words) {
    words.insert(words.begin(), "cassfold-render");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return parseRenderOptions(static_cast<int>(words.size()), argv.data());
}

// What the command line said reaches the module as it was read, for a label
// and for a card: every option that drawing uses comes back from the job.
TEST(DrawingJob, CarriesEveryOptionToTheModule) {
    const std::vector<std::vector<std::string>> commandLines = {
        {"--dpi=150", "--font=Serif", "--format=png", "--crop", "--margin=6mm", "--look=dots", "--pins=24",
         "--paper=continuous", "--page-length=12in", "--codepage=850", "-o", "label.png", "label.prn"},
        {"--card=short", "--sheet=letter", "--start=2", "--dpi=200", "--font=Sans", "-o", "cards.pdf", "tapes.txt"},
        {"--card", "--panels=2.5in,0.4in,0.6in", "--printer-profile=office", "--link=https://example.org/a", "-"},
        {"--calibration", "--duplex", "--sheet=a4", "-d", "office"},
        {"--no-correction", "-o", "label.pdf"},
        {},
    };
    for (const std::vector<std::string>& words : commandLines) {
        SCOPED_TRACE(::testing::PrintToString(words));
        const std::expected<RenderOptions, std::string> given = parse(words);
        ASSERT_TRUE(given) << given.error();
        const RenderOptions back = renderOptionsOf(drawingJob(*given));
        EXPECT_EQ(back.input, given->input);
        EXPECT_EQ(back.output, given->output);
        EXPECT_EQ(back.format, given->format);
        EXPECT_EQ(back.dpi, given->dpi);
        EXPECT_EQ(back.font, given->font);
        EXPECT_EQ(back.fontGiven, given->fontGiven);
        EXPECT_EQ(back.crop, given->crop);
        EXPECT_EQ(back.margin, given->margin);
        EXPECT_EQ(back.look, given->look);
        EXPECT_EQ(back.pins, given->pins);
        EXPECT_EQ(back.paper, given->paper);
        EXPECT_EQ(back.pageLength, given->pageLength);
        EXPECT_EQ(back.codePage, given->codePage);
        EXPECT_EQ(back.card.shape.width, given->card.shape.width);
        // Asserted rather than expected: the loop below indexes both shapes up to the given count,
        // so a differing count must end the test here.
        ASSERT_EQ(back.card.shape.panelCount(), given->card.shape.panelCount());
        for (int i = 0; i < given->card.shape.panelCount(); ++i) {
            EXPECT_EQ(back.card.shape.panel(i).name, given->card.shape.panel(i).name);
            EXPECT_EQ(back.card.shape.panel(i).height, given->card.shape.panel(i).height);
        }
        EXPECT_EQ(back.card.sheet.name, given->card.sheet.name);
        EXPECT_EQ(back.card.sheetGiven, given->card.sheetGiven);
        EXPECT_EQ(back.calibration, given->calibration);
        EXPECT_EQ(back.duplex, given->duplex);
        EXPECT_EQ(back.queue, given->queue);
        EXPECT_EQ(back.printerProfile, given->printerProfile);
        EXPECT_EQ(back.noCorrection, given->noCorrection);
        EXPECT_EQ(back.card.start, given->card.start);
        EXPECT_EQ(back.card.link, given->card.link);
    }
}

}  // namespace
