// cassfold-render reads the command line once and draws each run with the
// module for it: labels with cassfold-label.so, cards with
// cassfold-card.so, each found beside it, or named when it is missing or
// cannot be loaded. A document from cassfold starts cassfold-render alone.

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string kExampleTape = std::string(CASSFOLD_SOURCE_DIR) + "/examples/example-tape.txt";
const std::string kExamples = std::string(CASSFOLD_SOURCE_DIR) + "/examples/";
const std::string kLabelStream = "\x1b@Side A\r\nSide B\r\n";

// Which drawing modules stand beside the copy of cassfold-render.
enum Beside { kNone = 0, kLabel = 1, kCard = 2 };

class RenderModules : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        file("label.prn", kLabelStream);
    }
    // A copy of cassfold-render in a folder of its own, with the drawing
    // modules beside it that beside names; returns its path.
    std::string front(int beside) const {
        fs::create_directory(path("front"));
        fs::copy_file(CASSFOLD_RENDER_BINARY, path("front/cassfold-render"));
        if ((beside & kLabel) != 0) fs::copy_file(CASSFOLD_LABEL_MODULE, path("front/cassfold-label.so"));
        if ((beside & kCard) != 0) fs::copy_file(CASSFOLD_CARD_MODULE, path("front/cassfold-card.so"));
        return path("front/cassfold-render");
    }
    // The places a module called name is looked for, as a message lists them.
    std::string places(const std::string& name) const {
        const fs::path installed =
            (fs::path(path("front")) / CASSFOLD_INSTALLED_MODULE_FOLDER / name).lexically_normal();
        return path("front/" + name) + " or " + installed.string();
    }
    ProgramResult launch(const std::string& program, std::vector<std::string> arguments,
                         const std::string& input = "") const {
        arguments.insert(arguments.begin(), program);
        return runCommand(dir_, arguments, input);
    }
};

// Each run goes to its module, and a missing one is named with the places
// looked at, in one line, with nothing written.
TEST_F(RenderModules, EachRunGoesToItsModule) {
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
        {"a label without the label module", kCard, {"-o", "label.pdf", "label.prn"}, "label.pdf", 1,
         "cassfold-render: cannot draw labels: cassfold-label.so is not installed (looked for " +
             places("cassfold-label.so") + ")\n"},
        {"printer bytes without the label module", kCard, {"--format=escp", "-o", "label.prn.copy", "label.prn"},
         "label.prn.copy", 1,
         "cassfold-render: cannot draw labels: cassfold-label.so is not installed (looked for " +
             places("cassfold-label.so") + ")\n"},
        {"a card without the card module", kLabel, {"--card", "-o", "card.pdf", kExampleTape}, "card.pdf", 1,
         "cassfold-render: cannot draw cards: cassfold-card.so is not installed (looked for " +
             places("cassfold-card.so") + ")\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path("front"));
        fs::remove(path(c.document));
        const ProgramResult result = launch(front(c.beside), c.arguments, kLabelStream);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
        if (c.status == 0) {
            EXPECT_EQ(readFile(path(c.document)).rfind("%PDF-", 0), 0u);
        } else {
            EXPECT_FALSE(exists(c.document));
        }
    }
}

// What stands in a module's place but cannot be loaded is named with the
// reason, for labels and cards alike; a FIFO there does not stall the run.
TEST_F(RenderModules, AnUnusableModuleIsNamedWithTheReason) {
    struct Module {
        const char* name;
        int beside;  // the other module, which stays usable
        std::vector<std::string> arguments;
        const char* document;
        const char* drawn;
    };
    const Module modules[] = {
        {"cassfold-label.so", kCard, {"-o", "label.pdf", "label.prn"}, "label.pdf", "labels"},
        {"cassfold-card.so", kLabel, {"--card", "-o", "card.pdf", kExampleTape}, "card.pdf", "cards"},
    };
    struct Case {
        const char* what;
        void (*make)(const std::string&);
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0755); }, "not a regular file"},
        {"no shared object at all", [](const std::string& p) { writeFile(p, std::string(128, 'x')); },
         "not a 64-bit shared object"},
        {"a shared object without the drawing function",
         [](const std::string& p) { fs::copy_file(fs::canonical("/lib/x86_64-linux-gnu/libc.so.6"), p); },
         "no cassfold_draw_v1 in it"},
    };
    for (const Module& drawing : modules) {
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
// itself, as with its modules beside it, and before either is looked for.
TEST_F(RenderModules, TheCommandLineIsAnsweredWithoutADrawingModule) {
    const std::string alone = front(kNone);
    const std::vector<std::vector<std::string>> commandLines = {
        {"--help"},
        {"-V"},
        {"--bogus", "-o", "label.pdf", "label.prn"},
        {"label.prn", "other.prn"},
        {"--sheet=a4", "-o", "card.pdf", kExampleTape},
        {"--card=wide", "-o", "card.pdf", kExampleTape},
        {"--card", "--pins=24", "--crop", "--look=dots", "--codepage=850", "-o", "card.pdf", kExampleTape},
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

// The programs a run of cassfold starts, as strace sees them: each program
// image that took the process over.
std::vector<std::string> startedPrograms(const std::string& trace) {
    std::vector<std::string> programs;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t call = line.find("execve(\"");
        if (call == std::string::npos || !line.ends_with("= 0")) continue;
        const std::size_t start = call + std::string("execve(\"").size();
        programs.push_back(fs::path(line.substr(start, line.find('"', start) - start)).filename().string());
    }
    return programs;
}

// A document from cassfold, a label or a card, is drawn by cassfold-render
// alone, with its module: two program images in all, the first cassfold.
TEST_F(RenderModules, ADocumentFromCassfoldStartsOneOtherProgram) {
    const std::vector<std::vector<std::string>> runs = {
        {"-y", "-o", "label.pdf"},
        {"-y", "--card", "-o", "card.pdf"},
        {"-y", "-o", "label.png"},
    };
    for (const std::vector<std::string>& run : runs) {
        SCOPED_TRACE(::testing::PrintToString(run));
        std::vector<std::string> command{"strace", "-f", "-qq", "-e", "trace=execve,execveat", "-o", path("trace.txt"),
                                         CASSFOLD_BINARY};
        command.insert(command.end(), run.begin(), run.end());
        command.insert(command.end(), {kExamples + "side-a.txt", kExamples + "side-b.txt"});
        // The leak checker of a sanitizer build cannot run under ptrace.
        const ProgramResult result = runCommand(dir_, command, "", kRunTimeoutSeconds, {"ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(startedPrograms(readFile(path("trace.txt"))),
                  (std::vector<std::string>{"cassfold", "cassfold-render"}));
        EXPECT_TRUE(exists(run.back()));
    }
}

}  // namespace
