// cassfold-render reads the command line itself and hands each run, in its
// own place, to the program that draws it: labels to cassfold-render-label,
// cards to cassfold-render-card, each found beside it or named when it is
// missing or cannot be run.

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string kExampleTape = std::string(CASSFOLD_SOURCE_DIR) + "/examples/example-tape.txt";
const std::string kLabelStream = "\x1b@Side A\r\nSide B\r\n";

// Which drawing programs stand beside the copy of cassfold-render.
enum Beside { kNone = 0, kLabel = 1, kCard = 2 };

class RenderHandover : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        file("label.prn", kLabelStream);
    }
    // A copy of cassfold-render in a folder of its own, with the drawing
    // programs beside it that beside names; returns its path.
    std::string front(int beside) const {
        fs::create_directory(path("front"));
        fs::copy_file(CASSFOLD_RENDER_BINARY, path("front/cassfold-render"));
        if ((beside & kLabel) != 0) fs::copy_file(CASSFOLD_RENDER_LABEL_BINARY, path("front/cassfold-render-label"));
        if ((beside & kCard) != 0) fs::copy_file(CASSFOLD_RENDER_CARD_BINARY, path("front/cassfold-render-card"));
        return path("front/cassfold-render");
    }
    // The places a drawing program called name is looked for, as a message lists them.
    std::string places(const std::string& name) const {
        const fs::path installed =
            (fs::path(path("front")) / CASSFOLD_INSTALLED_MODULE_FOLDER / name).lexically_normal();
        return path("front/" + name) + " or " + installed.string();
    }
    ProgramResult launch(const std::string& program, std::vector<std::string> arguments,
                      const std::vector<std::string>& environment = {}, const std::string& input = "") const {
        arguments.insert(arguments.begin(), program);
        return runCommand(dir_, arguments, input, kRunTimeoutSeconds, environment);
    }
};

// Each run goes to its own program, and a missing one is named with the
// places looked at, in one line, with nothing written.
TEST_F(RenderHandover, EachRunGoesToItsProgram) {
    struct Case {
        const char* what;
        int beside;
        std::vector<std::string> arguments;
        std::string document;  // what the run writes
        int status;
        std::string err;       // empty: the document is a PDF
    };
    const std::vector<Case> cases = {
        {"a label", kLabel, {"-o", "label.pdf", "label.prn"}, "label.pdf", 0, ""},
        {"a label from standard input", kLabel, {"-o", "label.pdf", "-"}, "label.pdf", 0, ""},
        {"a card", kCard, {"--card", "-o", "card.pdf", kExampleTape}, "card.pdf", 0, ""},
        {"a label without the label program", kCard, {"-o", "label.pdf", "label.prn"}, "label.pdf", 1,
         "cassfold-render: cannot draw labels: cassfold-render-label is not installed (looked for " +
             places("cassfold-render-label") + ")\n"},
        {"printer bytes without the label program", kCard, {"--format=escp", "-o", "label.prn.copy", "label.prn"},
         "label.prn.copy", 1,
         "cassfold-render: cannot draw labels: cassfold-render-label is not installed (looked for " +
             places("cassfold-render-label") + ")\n"},
        {"a card without the card program", kLabel, {"--card", "-o", "card.pdf", kExampleTape}, "card.pdf", 1,
         "cassfold-render: cannot draw cards: cassfold-render-card is not installed (looked for " +
             places("cassfold-render-card") + ")\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path("front"));
        fs::remove(path(c.document));
        const ProgramResult result = launch(front(c.beside), c.arguments, {}, kLabelStream);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
        if (c.status == 0) {
            EXPECT_EQ(readFile(path(c.document)).rfind("%PDF-", 0), 0u);
        } else {
            EXPECT_FALSE(exists(c.document));
        }
    }
}

// What stands in a drawing program's place but cannot be run is named with
// the reason, for labels and cards alike; a FIFO there does not stall the run.
TEST_F(RenderHandover, AnUnusableDrawingProgramIsNamedWithTheReason) {
    struct Program {
        const char* name;
        int beside;  // the other drawing program, which stays usable
        std::vector<std::string> arguments;
        const char* document;
        const char* drawn;
    };
    const Program programs[] = {
        {"cassfold-render-label", kCard, {"-o", "label.pdf", "label.prn"}, "label.pdf", "labels"},
        {"cassfold-render-card", kLabel, {"--card", "-o", "card.pdf", kExampleTape}, "card.pdf", "cards"},
    };
    struct Case {
        const char* what;
        void (*make)(const std::string&);
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0755); }, "not a regular file"},
        {"a file that may not run", [](const std::string& p) { writeFile(p, "\x7f" "ELF"); }, "not executable"},
        {"no program at all",
         [](const std::string& p) {
             writeFile(p, "garbage");
             fs::permissions(p, fs::perms::owner_all);
         },
         "Exec format error"},
    };
    for (const Program& drawing : programs) {
        SCOPED_TRACE(drawing.name);
        fs::remove_all(path("front"));
        const std::string program = front(drawing.beside);
        const std::string place = path("front/") + drawing.name;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            fs::remove_all(place);
            c.make(place);
            const ProgramResult result = launch(program, drawing.arguments);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, std::string("cassfold-render: cannot draw ") + drawing.drawn + ": " + place + ": " +
                                      c.reason + "\n");
            EXPECT_FALSE(exists(drawing.document));
        }
    }
}

// Help, the version and a wrong command line are answered by cassfold-render
// itself, as with its drawing programs beside it, and before either is
// looked for.
TEST_F(RenderHandover, TheCommandLineIsAnsweredWithoutADrawingProgram) {
    const std::string alone = front(kNone);
    const std::vector<std::vector<std::string>> commandLines = {
        {"--help"},
        {"-V"},
        {"--bogus", "-o", "label.pdf", "label.prn"},
        {"label.prn", "other.prn"},
        {"--sheet=a4", "-o", "card.pdf", kExampleTape},
        {"--card=wide", "-o", "card.pdf", kExampleTape},
    };
    for (const std::vector<std::string>& words : commandLines) {
        SCOPED_TRACE(::testing::PrintToString(words));
        const ProgramResult expected = launch(CASSFOLD_RENDER_BINARY, words);
        const ProgramResult got = launch(alone, words);
        EXPECT_EQ(got.status, expected.status);
        EXPECT_EQ(got.out, expected.out);
        EXPECT_EQ(got.err, expected.err);
        EXPECT_NE(got.out + got.err, "");
    }
    EXPECT_FALSE(exists("label.pdf"));
    EXPECT_FALSE(exists("card.pdf"));
}

// The drawing program takes over the process itself: the same process ID,
// the command line as the user wrote it (reading the options reorders argv),
// the environment and the descriptors. A shell in the label program's place
// shows them: it runs the input as its script, and the rest as its words.
TEST_F(RenderHandover, TheDrawingProgramTakesOverTheProcess) {
    const std::string program = front(kNone);
    fs::copy_file(fs::canonical("/bin/sh"), path("front/cassfold-render-label"));
    file("show.sh",
         "echo \"pid $$\"\n"
         "echo \"words $*\"\n"
         "echo \"mark $CASSFOLD_TEST_MARK\"\n"
         "echo \"input $(cat)\"\n"
         "echo 'to standard error' >&2\n"
         "exit 3\n");
    const ProgramResult result =
        runCommand(dir_, {"sh", "-c", "echo \"pid $$\"; exec \"$0\" \"$@\"", program, "show.sh", "--dpi", "600", "-o",
                          "out.pdf"},
                   "fed\n", kRunTimeoutSeconds, {"CASSFOLD_TEST_MARK=kept"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "to standard error\n");
    const std::string firstPid = result.out.substr(0, result.out.find('\n') + 1);
    ASSERT_EQ(firstPid.rfind("pid ", 0), 0u) << result.out;
    EXPECT_EQ(result.out, firstPid + firstPid + "words --dpi 600 -o out.pdf\nmark kept\ninput fed\n");
}

// Run on their own, the label and card programs each refuse the other's
// runs as a wrong command line, before reading the input.
TEST_F(RenderHandover, EachDrawingProgramRefusesTheOthersRuns) {
    const std::string tryHelp = "Try 'cassfold-render --help' for more information.\n";
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
        std::string err;
    };
    const std::vector<Case> cases = {
        {CASSFOLD_RENDER_LABEL_BINARY, {"--card", "-o", "out.pdf", "nosuch.txt"},
         "cassfold-render: this program draws labels only; leave out --card\n" + tryHelp},
        {CASSFOLD_RENDER_CARD_BINARY, {"-o", "out.pdf", "nosuch.prn"},
         "cassfold-render: this program draws cards only; give --card\n" + tryHelp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const ProgramResult result = launch(c.program, c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, c.err);
        EXPECT_FALSE(exists("out.pdf"));
    }
}

}  // namespace
