// cassfold-render draws cards with its card module, the one that links
// Pango: found beside it, named when it is missing, and reading its input
// in pieces up to a bound. What stands in its place but cannot be loaded is
// tested with the label module.

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/pdf_text.h"
#include "e2e/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string kExampleTape = std::string(CASSFOLD_SOURCE_DIR) + "/examples/example-tape.txt";
// The bound on tape text that the card module documents.
constexpr std::size_t kMostTapeText = std::size_t{4} << 20;

class RenderCardProgram : public ScratchTest {
protected:
    // A copy of cassfold-render and its label module, without the card
    // module, in a folder of their own; returns cassfold-render's path.
    std::string bareRenderer() const {
        fs::create_directory(path("bare"));
        fs::copy_file(CASSFOLD_RENDER_BINARY, path("bare/cassfold-render"));
        fs::copy_file(CASSFOLD_LABEL_MODULE, path("bare/cassfold-label.so"));
        return path("bare/cassfold-render");
    }
    ProgramResult render(const std::vector<std::string>& arguments, const std::string& input = "",
                         const std::string& program = CASSFOLD_RENDER_BINARY) const {
        std::vector<std::string> command{program};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return runCommand(dir_, command, input);
    }
};

TEST_F(RenderCardProgram, TheCardModuleDrawsForTheRenderer) {
    const ProgramResult result = render({"--card", "-o", "card.pdf", kExampleTape});
    ASSERT_EQ(result.status, 0) << result.err;
    const PdfText pdf = readPdf(dir_, "card.pdf");
    EXPECT_NEAR(pdf.width, 4.5 * 72, 0.01);
    EXPECT_FALSE(pdf.words.empty());
}

// Without its card module the renderer still draws labels, and says of a
// card what it looked for, in one line.
TEST_F(RenderCardProgram, AMissingCardModuleIsNamedWithThePlacesLookedAt) {
    const std::string bare = bareRenderer();
    const ProgramResult card = render({"--card", "-o", "card.pdf", kExampleTape}, "", bare);
    EXPECT_EQ(card.status, 1);
    const std::string expected =
        "cassfold-render: cannot draw cards: cassfold-card.so is not installed (looked for " + path("bare") +
        "/cassfold-card.so or ";
    EXPECT_EQ(card.err.substr(0, expected.size()), expected) << card.err;
    EXPECT_EQ(card.err.substr(card.err.size() - std::string("/cassfold-card.so)\n").size()),
              "/cassfold-card.so)\n");
    EXPECT_EQ(card.err.find('\n'), card.err.size() - 1);
    EXPECT_FALSE(fs::exists(path("card.pdf")));

    const ProgramResult label = render({"-o", "label.pdf", "-"}, "Label\r\n", bare);
    EXPECT_EQ(label.status, 0) << label.err;
    EXPECT_TRUE(fs::exists(path("label.pdf")));
}

// The tape text is read in pieces up to its bound: past it, one line and
// status 1 whatever follows, also from an endless pipe; up to it, the text
// is read as tape text.
TEST_F(RenderCardProgram, TapeTextIsBounded) {
    const std::string tooLong(kMostTapeText + 1, '\n');
    const ProgramResult over = render({"--card", "-o", "card.pdf", "-"}, tooLong);
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.err,
              "cassfold-render: standard input: tape text longer than 4 MiB; draw the cards in several runs\n");
    EXPECT_FALSE(fs::exists(path("card.pdf")));

    const ProgramResult endless =
        runCommand(dir_, {"sh", "-c", std::string("yes | '") + CASSFOLD_RENDER_BINARY + "' --card -o card.pdf"}, "");
    EXPECT_EQ(endless.status, 1);
    EXPECT_EQ(endless.err, over.err);

    const ProgramResult atTheBound = render({"--card", "-o", "card.pdf", "-"}, std::string(kMostTapeText, '\n'));
    EXPECT_EQ(atTheBound.status, 1);
    EXPECT_EQ(atTheBound.err.find("longer than"), std::string::npos) << atTheBound.err;
    EXPECT_NE(atTheBound.err.find("standard input"), std::string::npos) << atTheBound.err;
}

// A card is a picture of a card: printer bytes are no format for it.
TEST_F(RenderCardProgram, NoCardAsPrinterBytes) {
    const ProgramResult result = render({"--card", "-o", "card.prn", kExampleTape});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold-render: a card is drawn as pdf, png or svg, not as printer bytes\n");
    EXPECT_FALSE(fs::exists(path("card.prn")));
}

}  // namespace
