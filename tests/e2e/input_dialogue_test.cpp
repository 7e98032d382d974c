// The file-name dialogue of whole runs: banner, prompts, echoes and messages
// up to the empty line that ends the choice of side files.

#include <filesystem>
#include <string>
#include <vector>

#include "app/version.h"
#include "e2e/pdf_text.h"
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
    std::string err = "";  // standard error: why each name failed
};

TEST_F(InputDialogueTest, ChoosesTheSideFiles) {
    const std::vector<DialogueCase> cases = {
        {"two openable arguments", {"a.txt", "b.txt"}, kDecline, kSide1 + "a.txt\n" + kSide2 + "b.txt\n\n"},
        {"no arguments, names typed", {}, "a.txt\nb.txt\n" + kDecline, kSide1 + kSide2 + "\n"},
        {"one argument", {"a.txt"}, "b.txt\n" + kDecline, kSide1 + "a.txt\n" + kSide2 + "\n"},
        {"unopenable first argument, then a typed name", {"missing.txt", "b.txt"}, "a.txt\n" + kDecline,
         kSide1 + "missing.txt\n" + kFailure + kSide1 + kSide2 + "b.txt\n\n",
         "cassfold: missing.txt: No such file or directory\n"},
        {"an empty typed line", {}, "\na.txt\nb.txt\n" + kDecline, kSide1 + kFailure + kSide1 + kSide2 + "\n",
         "cassfold: no file name given\n"},
        {"two failed typed names", {}, "nonsuch.txt\nfolder\na.txt\nb.txt\n" + kDecline,
         kSide1 + kFailure + kSide1 + kFailure + kSide1 + kSide2 + "\n",
         "cassfold: nonsuch.txt: No such file or directory\ncassfold: folder: Is a directory\n"},
        {"a side-A file that switches to side B", {"both.txt", "b.txt"}, kDecline, kSide1 + "both.txt\n\n"},
        {"the same file for both sides", {"a.txt", "a.txt"}, kDecline, kSide1 + "a.txt\n" + kSide2 + "a.txt\n\n"},
        {"a directory as a name", {"folder", "b.txt"}, "a.txt\n" + kDecline,
         kSide1 + "folder\n" + kFailure + kSide1 + kSide2 + "b.txt\n\n", "cassfold: folder: Is a directory\n"},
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
        // Before the preview comes the word that no printer is at /dev/lp0, where there is none.
        EXPECT_EQ(result.err.substr(0, c.err.size()), c.err);
        const std::string rest = result.err.substr(std::min(c.err.size(), result.err.size()));
        EXPECT_TRUE(rest.empty() || rest.rfind("cassfold: no printer at /dev/lp0", 0) == 0) << result.err;
    }
}

// With both streams in one pipe, each reason follows the dialogue's failure line.
TEST_F(InputDialogueTest, EachOpenFailureIsFollowedByItsReason) {
    const ProgramResult result =
        runCommand(dir_, {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", CASSFOLD_BINARY, "nonsuch.txt"}, "a.txt\nb.txt\nn");
    EXPECT_NE(result.out.find(kSide1 + "nonsuch.txt\n" + kFailure + "cassfold: nonsuch.txt: No such file or directory\n" +
                              kSide1 + kSide2 + "\n"),
              std::string::npos)
        << result.out;
}

TEST_F(InputDialogueTest, InputEndingAtAPromptStopsWithAnError) {
    struct EndCase {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string dialogue;  // what follows the banner
        std::string side;      // the side the error names
        std::string reasons = "";  // the lines before the error: why names failed
    };
    const std::vector<EndCase> cases = {
        {"at the first prompt", {}, "", kSide1, "side 1"},
        {"at the second prompt", {"a.txt"}, "", kSide1 + "a.txt\n" + kSide2, "side 2"},
        {"after a failed typed name", {}, "missing.txt\n", kSide1 + kFailure + kSide1, "side 1",
         "cassfold: missing.txt: No such file or directory\n"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult result = run(c.args, c.input);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, kBanner + c.dialogue);
        ASSERT_EQ(result.err.substr(0, c.reasons.size()), c.reasons);
        const std::string failure = result.err.substr(c.reasons.size());
        EXPECT_NE(failure.find(c.side), std::string::npos) << result.err;
        EXPECT_EQ(failure.find('\n'), failure.size() - 1) << "one line expected: " << failure;
    }
}


// A side file named "-" is standard input, for the label and the card
// alike; the dialogue's names and answers then come from the terminal, never
// from the piped text (here there is none: the runs have no controlling
// terminal, so without -y no answer comes).
class StandardInputSideTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        file("both.txt", kBoth);
        file("b.txt", "Side B title\nB1 2:00\n");
    }
    // Runs cassfold in a session of its own, away from any terminal.
    ProgramResult runAlone(std::vector<std::string> args, const std::string& input) const {
        args.insert(args.begin(), {"setsid", "-w", CASSFOLD_BINARY});
        return runCommand(dir_, args, input);
    }
    static constexpr const char* kBoth = "Both A\n/group The Pipes\nA1 3:00\n/sideb\nBoth B\nB1 2:00\n";
};

TEST_F(StandardInputSideTest, TheLabelFromStandardInputIsTheFilesLabel) {
    file("a.txt", "Side A\nA1 3:00\n");
    struct Case {
        const char* what;
        std::vector<std::string> piped;  // the side files with "-" for standard input
        std::vector<std::string> named;  // the same side files named
        std::string input;
    };
    const Case cases[] = {
        {"both sides", {"-"}, {"both.txt"}, kBoth},
        {"side A piped, side B named", {"-", "b.txt"}, {"a.txt", "b.txt"}, readFile(path("a.txt"))},
        {"side B piped", {"a.txt", "-"}, {"a.txt", "b.txt"}, readFile(path("b.txt"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> piped{"-y", "-P", "piped.prn"};
        piped.insert(piped.end(), c.piped.begin(), c.piped.end());
        std::vector<std::string> named{"-y", "-P", "named.prn"};
        named.insert(named.end(), c.named.begin(), c.named.end());
        const ProgramResult fromPipe = runAlone(piped, c.input);
        const ProgramResult fromFile = runAlone(named, "");
        ASSERT_EQ(fromPipe.status, 0) << fromPipe.err;
        ASSERT_EQ(fromFile.status, 0) << fromFile.err;
        EXPECT_EQ(fromPipe.err, "");
        EXPECT_EQ(readFile(path("piped.prn")), readFile(path("named.prn")));
        // The preview, after the names chosen, is the same.
        const std::size_t pipedPreview = fromPipe.out.find("\n\n");
        const std::size_t namedPreview = fromFile.out.find("\n\n");
        ASSERT_NE(pipedPreview, std::string::npos) << fromPipe.out;
        ASSERT_NE(namedPreview, std::string::npos) << fromFile.out;
        EXPECT_EQ(fromPipe.out.substr(pipedPreview), fromFile.out.substr(namedPreview));
    }
}

TEST_F(StandardInputSideTest, AnswersDoNotComeFromThePipedText) {
    // Without -y the question is asked of the terminal, of which there is none.
    const ProgramResult unanswered = runAlone({"-P", "x.prn", "-"}, std::string(kBoth) + "y\ny\n");
    EXPECT_EQ(unanswered.status, 1);
    EXPECT_EQ(unanswered.err, "cassfold: no answer given: input ended\n");
    EXPECT_FALSE(exists("x.prn"));
    // Nor is a missing side B's name read from it.
    const ProgramResult unnamed = runAlone({"-y", "-P", "x.prn", "-"}, "Side A\nA1\nb.txt\n");
    EXPECT_EQ(unnamed.status, 1);
    EXPECT_EQ(unnamed.err, "cassfold: no file name given for side 2: input ended\n");
    // Standard input gives its text once.
    const ProgramResult twice = runAlone({"-y", "-P", "x.prn", "-", "-"}, "Side A\nA1\n");
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.err.substr(0, twice.err.find('\n')), "cassfold: -: standard input is read once, as the first \"-\"");
}

TEST_F(StandardInputSideTest, TheCardFromStandardInput) {
    for (const bool batch : {true, false}) {
        SCOPED_TRACE(batch ? "batch" : "after the dialogue");
        std::vector<std::string> args{"--card", "-o", "card.pdf", "-"};
        args.insert(args.begin() + 1, batch ? "--batch" : "-y");
        const ProgramResult result = runAlone(args, kBoth);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> words = readPdfWords(dir_, "card.pdf");
        for (const char* word : {"Pipes", "A1", "B1", "3:00", "2:00"}) EXPECT_TRUE(hasWord(words, word)) << word;
        std::filesystem::remove(path("card.pdf"));
    }
}

}  // namespace
