// The file-name dialogue of whole runs: banner, prompts, echoes and messages
// up to the empty line that ends the choice of side files.

#include <filesystem>
#include <string>
#include <vector>

#include "app/version.h"
#include "e2e/program_run.h"

namespace {

const std::string kBanner = std::string("cassfold program version ") + kVersion + "\n";
const std::string kSide1 = "Enter filename for side 1:";
const std::string kSide2 = "Enter filename for side 2:";
const std::string kFailure = "Unable to open file. Try again\n";
// The answer to the preview's question, so that each run ends without printing.
const std::string kDecline = "n";

class InputDialogueTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        file("a.txt", "Side A title\r\nA1\r\n");
        file("b.txt", "Side B title\nB1\n");
        file("both.txt", "Both A\nA1\n/sideb\nBoth B\nB1\n");
        std::filesystem::create_directory(path("folder"));
    }
};

struct DialogueCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string dialogue;  // what follows the banner, up to the empty line after the last side
};

TEST_F(InputDialogueTest, ChoosesTheSideFiles) {
    const std::vector<DialogueCase> cases = {
        {"two openable arguments", {"a.txt", "b.txt"}, kDecline, kSide1 + "a.txt\n" + kSide2 + "b.txt\n\n"},
        {"no arguments, names typed", {}, "a.txt\nb.txt\n" + kDecline, kSide1 + kSide2 + "\n"},
        {"one argument", {"a.txt"}, "b.txt\n" + kDecline, kSide1 + "a.txt\n" + kSide2 + "\n"},
        {"unopenable first argument, then a typed name", {"missing.txt", "b.txt"}, "a.txt\n" + kDecline,
         kSide1 + "missing.txt\n" + kFailure + kSide1 + kSide2 + "b.txt\n\n"},
        {"an empty typed line", {}, "\na.txt\nb.txt\n" + kDecline, kSide1 + kFailure + kSide1 + kSide2 + "\n"},
        {"a side-A file that switches to side B", {"both.txt", "b.txt"}, kDecline, kSide1 + "both.txt\n\n"},
        {"the same file for both sides", {"a.txt", "a.txt"}, kDecline, kSide1 + "a.txt\n" + kSide2 + "a.txt\n\n"},
        {"a directory as a name", {"folder", "b.txt"}, "a.txt\n" + kDecline,
         kSide1 + "folder\n" + kFailure + kSide1 + kSide2 + "b.txt\n\n"},
    };
    for (const DialogueCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult result = run(c.args, c.input);
        const std::string expected = kBanner + c.dialogue;
        ASSERT_GE(result.out.size(), expected.size()) << result.out;
        EXPECT_EQ(result.out.substr(0, expected.size()), expected);
        EXPECT_EQ(result.out[expected.size() - 1], '\n');
        // The choice is over: no further prompt follows.
        EXPECT_EQ(result.out.find("Enter filename", expected.size()), std::string::npos) << result.out;
    }
}

TEST_F(InputDialogueTest, InputEndingAtAPromptStopsWithAnError) {
    struct EndCase {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string dialogue;  // what follows the banner
        std::string side;      // the side the error names
    };
    const std::vector<EndCase> cases = {
        {"at the first prompt", {}, "", kSide1, "side 1"},
        {"at the second prompt", {"a.txt"}, "", kSide1 + "a.txt\n" + kSide2, "side 2"},
        {"after a failed typed name", {}, "missing.txt\n", kSide1 + kFailure + kSide1, "side 1"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult result = run(c.args, c.input);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, kBanner + c.dialogue);
        EXPECT_NE(result.err.find(c.side), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line expected: " << result.err;
    }
}

}  // namespace
