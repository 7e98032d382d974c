// cassfold --card without --batch as users meet it: the label's dialogue,
// word for word, and on y the card instead of the label, read back with
// pdftotext.

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/pdf_text.h"
#include "e2e/program_run.h"

namespace {

const std::string kSideA = "Summer Drive Mix 1987\n/group The Night Rollers\nCoastline 4:42\nRadio Silence 3:35\n";
const std::string kSideB = "Late Side\nLast Train 5:01\nCafé Été 2:10\n";

class CardDialogue : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        file("side-a.txt", kSideA);
        file("side-b.txt", kSideB);
    }
};

// A card run asks for the side files as a label run does, byte for byte,
// whether they are named, typed, or the answer is given with -y; its
// preview is the card's own, and the card follows yes.
TEST_F(CardDialogue, TheDialogueIsTheLabelsAndTheCardFollowsYes) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;  // after the destination
        std::string keys;
    };
    const Case cases[] = {
        {"named", {"side-a.txt", "side-b.txt"}, "y\n"},
        {"typed", {}, "side-a.txt\nside-b.txt\ny\n"},
        {"typed after a wrong name", {"missing.txt"}, "side-a.txt\nside-b.txt\ny\n"},
        {"answered with -y", {"-y", "side-a.txt", "side-b.txt"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> label{"-o", "label.pdf"};
        label.insert(label.end(), c.arguments.begin(), c.arguments.end());
        std::vector<std::string> card{"--card", "-o", "card.pdf"};
        card.insert(card.end(), c.arguments.begin(), c.arguments.end());
        const ProgramResult labelRun = run(label, c.keys);
        const ProgramResult cardRun = run(card, c.keys);
        ASSERT_EQ(labelRun.status, 0) << labelRun.err;
        ASSERT_EQ(cardRun.status, 0) << cardRun.err;
        const std::size_t names = labelRun.out.find("\n\n") + 2;
        EXPECT_EQ(cardRun.out.substr(0, names), labelRun.out.substr(0, names));
        EXPECT_NE(cardRun.out.find("\nSide A\nCoastline                           4:42\n"
                                   "Radio Silence                       3:35\nTotal                               8:17\n"
                                   "\nSide B\nLast Train                          5:01\n"),
                  std::string::npos)
            << cardRun.out;
        EXPECT_EQ(cardRun.err, labelRun.err);
        const std::vector<PdfPage> pages = readPdfPages(dir_, "card.pdf");
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(pages[0].width, 4.5 * 72, 0.01);  // the card's own page, not the label's
        const std::vector<std::string> words = readPdfWords(dir_, "card.pdf");
        for (const char* word : {"Rollers", "Coastline", "4:42", "8:17", "Train", "Café", "Été", "7:11"}) {
            EXPECT_TRUE(hasWord(words, word)) << word;
        }
    }
}

// No, or no answer at all: no card, as no label.
TEST_F(CardDialogue, NoCardWithoutYes) {
    const std::pair<std::string, int> answers[] = {{"n\n", 0}, {"", 1}};
    for (const auto& [keys, status] : answers) {
        SCOPED_TRACE(keys);
        const ProgramResult result = run({"--card", "-o", "card.pdf", "side-a.txt", "side-b.txt"}, keys);
        EXPECT_EQ(result.status, status) << result.err;
        EXPECT_FALSE(exists("card.pdf"));
    }
}

// A side longer than the label's rows: the dialogue says what the label
// leaves out, as ever, but the card keeps every track, so standard error
// does not claim lines are left out; characters PC437 lacks are the card's
// to draw, so no '?' warning either.
TEST_F(CardDialogue, TheCardKeepsWhatTheLabelLeavesOut) {
    std::string side = "Long Side\n";
    // Twenty lines the label wraps to two rows each: more than its 39.
    for (int i = 10; i < 30; ++i) side += "Song" + std::to_string(i) + " 東京 by the band with a long name\n";
    file("long.txt", side);
    const ProgramResult labelRun = run({"-o", "label.pdf", "long.txt", "side-b.txt"}, "y\n");
    const ProgramResult cardRun = run({"--card", "-o", "card.pdf", "long.txt", "side-b.txt"}, "y\n");
    ASSERT_EQ(labelRun.status, 0) << labelRun.err;
    ASSERT_EQ(cardRun.status, 0) << cardRun.err;
    EXPECT_NE(labelRun.out.find("Exceeded 40 lines on one side."), std::string::npos) << labelRun.out;
    EXPECT_EQ(cardRun.out.find("Exceeded"), std::string::npos) << cardRun.out;
    for (int i = 10; i < 30; ++i) {
        EXPECT_NE(cardRun.out.find("\nSong" + std::to_string(i) + " "), std::string::npos) << i;
    }
    EXPECT_NE(labelRun.err.find("lines left out, past the side's"), std::string::npos) << labelRun.err;
    EXPECT_NE(labelRun.err.find("shown as '?'"), std::string::npos) << labelRun.err;
    EXPECT_EQ(cardRun.err.find("left out"), std::string::npos) << cardRun.err;
    EXPECT_EQ(cardRun.err.find("shown as '?'"), std::string::npos) << cardRun.err;
    const std::vector<std::string> words = readPdfWords(dir_, "card.pdf");
    for (int i = 10; i < 30; ++i) EXPECT_TRUE(hasWord(words, "Song" + std::to_string(i))) << i;
}

// Past the label's rows a side-A file's "/sideb" still starts side B of the
// card: no side-B file is asked for, and the card holds both sides.
TEST_F(CardDialogue, ASideBPastTheLabelsRowsIsTheCards) {
    std::string side = "Rows Title\n";
    for (int i = 1; i <= 21; ++i) side += "Track " + std::to_string(i) + " with a name that runs on past the column\n";
    file("rows.txt", side + "/sideb\nSide Bee\nBee One 3:00\n");
    const ProgramResult result = run({"--card", "-y", "-o", "card.pdf", "rows.txt"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.find("Enter filename for side 2"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Side B Title : Side Bee\n"), std::string::npos) << result.out;
    const std::vector<std::string> words = readPdfWords(dir_, "card.pdf");
    for (const char* word : {"Bee", "One", "3:00", "21"}) EXPECT_TRUE(hasWord(words, word)) << word;
}

// The label's refusals stand: the card is not written over a side file, and
// a card the renderer cannot lay out is named after the preview.
TEST_F(CardDialogue, RefusalsAfterTheDialogue) {
    const ProgramResult over = run({"--card", "-o", "side-b.txt", "--format=pdf", "side-a.txt", "side-b.txt"}, "y\n");
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.err, "cassfold: will not print over side file side-b.txt\n");
    EXPECT_EQ(readFile(path("side-b.txt")), kSideB);

    std::string side = "Endless\n";
    for (int i = 0; i < 150; ++i) side += "Song " + std::to_string(i) + "\n";
    file("endless.txt", side);
    const ProgramResult endless = run({"--card", "-o", "card.pdf", "endless.txt", "side-b.txt"}, "y\n");
    EXPECT_EQ(endless.status, 1);
    EXPECT_NE(endless.err.find("endless.txt: side A needs "), std::string::npos) << endless.err;
    EXPECT_FALSE(exists("card.pdf"));
}

// cassfold-render draws the card with its card module; one that is missing
// is said by cassfold before any dialogue, with the places looked at, even
// with cassfold-render beside cassfold.
TEST_F(CardDialogue, AMissingCardModuleIsSaidBeforeTheDialogue) {
    namespace fs = std::filesystem;
    fs::create_directory(path("alone"));
    fs::copy_file(CASSFOLD_BINARY, path("alone/cassfold"));
    fs::copy_file(CASSFOLD_RENDER_BINARY, path("alone/cassfold-render"));
    const ProgramResult result = runCommand(dir_, {path("alone/cassfold"), "--card", "-o", "card.pdf", "side-a.txt",
                                                   "side-b.txt"}, "y\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    const std::string expected = "cassfold: cannot draw card.pdf: cassfold-card.so is not installed (looked for " +
                                 path("alone") + "/cassfold-card.so or ";
    EXPECT_EQ(result.err.substr(0, expected.size()), expected) << result.err;
    EXPECT_TRUE(result.err.ends_with("/cassfold-card.so)\n")) << result.err;
    EXPECT_FALSE(exists("card.pdf"));
}

}  // namespace
