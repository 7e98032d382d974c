// Whole runs under faults: closed standard streams, a console that cannot be
// written, pipes without readers, side files that fail to read, and a
// printer destination that is a side file.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program_run.h"

namespace {

const std::string kNoSpace = "cassfold: write error: No space left on device\n";
// The text of EPIPE. A run that reports it has outlived the failed write, where SIGPIPE left at
// its default would have killed the process without a message.
const std::string kBrokenPipe = "cassfold: write error: Broken pipe\n";

class FaultTest : public ScratchTest {
protected:
    // An override replaces the base SetUp, so that one has to be called here, before the two side
    // files are made.
    void SetUp() override {
        ScratchTest::SetUp();
        file("a.txt", "Road Songs\n/group The Band\nAlpha\nBeta\n");
        file("b.txt", "Night Songs\nGamma\n");
    }

    // The printer bytes of an undisturbed run, to compare disturbed ones with.
    std::string normalLabel() {
        // The label goes to normal.prn, a name of its own, so label.prn is left for the disturbed
        // runs. EXPECT is used because the ASSERT macros cannot stand in a function that returns a
        // value.
        const ProgramResult result = run({"-y", "-P", "normal.prn", "a.txt", "b.txt"});
        EXPECT_EQ(result.status, 0);
        return readFile(path("normal.prn"));
    }

};

TEST_F(FaultTest, ClosedStandardStreamsTakeNoFileTheProgramOpens) {
    const std::string label = normalLabel();
    const std::vector<std::pair<const char*, Descriptors>> cases = {
        {"standard input closed", {Descriptor::closed, Descriptor::pipe, Descriptor::pipe}},
        {"standard output closed", {Descriptor::pipe, Descriptor::closed, Descriptor::pipe}},
        {"standard error closed", {Descriptor::pipe, Descriptor::pipe, Descriptor::closed}},
        {"all three closed", {Descriptor::closed, Descriptor::closed, Descriptor::closed}},
    };
    for (const auto& [name, descriptors] : cases) {
        SCOPED_TRACE(name);
        const ProgramResult result = runWith(descriptors, {"-y", "-P", "label.prn", "a.txt", "b.txt"});
        EXPECT_EQ(result.status, 0);
        // Nothing of the dialogue lands among the printer bytes.
        EXPECT_EQ(readFile(path("label.prn")), label);
    }
    // A label meant for standard output cannot go there: said before any dialogue.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-y", "-P", "-", "a.txt", "b.txt"}, {"-y", "-o", "-", "a.txt", "b.txt"},
          {"-y", "-P", "label.prn", "--format=escp", "-o", "-", "a.txt", "b.txt"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const ProgramResult closed = runWith({Descriptor::pipe, Descriptor::closed, Descriptor::pipe}, args);
        // Standard error is still open in these runs, so the refusal can be read there. It holds
        // for printer bytes and for a document alike, and also when -P names a file and just the
        // document goes to standard output.
        EXPECT_EQ(closed.status, 1);
        EXPECT_EQ(closed.err, "cassfold: standard output is closed\n");
    }
    // With standard input closed, a name to be typed is not there: the input has ended.
    const ProgramResult result = runWith({Descriptor::closed}, {"-P", "label.prn", "a.txt"});
    // Side A was named on the command line, so the prompt for side 2 is the first to need input.
    // End of input there is an error, not an empty name.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold: no file name given for side 2: input ended\n");
}

// The dialogue has to be written out with success before the printer is opened. Output can sit in
// a buffer, so a full device may show itself as late as the flush, and a run that printed first
// would have made a label by then. Even an answer of n, normally status 0, ends with status 1
// here, because the question could not be shown.
TEST_F(FaultTest, ConsoleThatCannotBeWrittenEndsTheRunBeforePrinting) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        Descriptor out;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"-y", "-P", "label.prn", "a.txt", "b.txt"}, "", Descriptor::full, kNoSpace},
        {{"-P", "label.prn", "a.txt", "b.txt"}, "y", Descriptor::full, kNoSpace},
        {{"-P", "label.prn", "a.txt", "b.txt"}, "n", Descriptor::full, kNoSpace},
        {{"--help"}, "", Descriptor::full, kNoSpace},
        {{"--version"}, "", Descriptor::full, kNoSpace},
        {{"-y", "-P", "label.prn", "a.txt", "b.txt"}, "", Descriptor::brokenPipe, kBrokenPipe},
        {{"-P", "label.prn", "a.txt", "b.txt"}, "y", Descriptor::brokenPipe, kBrokenPipe},
        {{"--help"}, "", Descriptor::brokenPipe, kBrokenPipe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " with input '" + c.input + "'" + (c.out == Descriptor::full ? " into a full device" : " into a broken pipe"));
        const ProgramResult result = runWith({Descriptor::pipe, c.out, Descriptor::pipe}, c.args, c.input);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.error);
        EXPECT_FALSE(exists("label.prn")) << "the printer was opened after a preview nobody saw";
    }
}

TEST_F(FaultTest, PrinterPipeWithoutReaderIsReported) {
    // The fourth entry is descriptor 3, which /dev/fd/3 names. The three standard streams work, so
    // the dialogue passes and the failure must be reported as the printer's, with its name, not as
    // a plain write error.
    const ProgramResult result = runWith({Descriptor::pipe, Descriptor::pipe, Descriptor::pipe, Descriptor::brokenPipe},
                                         {"-y", "-P", "/dev/fd/3", "a.txt", "b.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold: cannot write to printer /dev/fd/3: Broken pipe\n");
}

TEST_F(FaultTest, ReadErrorOnASideFileStopsBeforeThePreview) {
    // Reading a process's own memory from address 0 fails with EIO: a real read error.
    const std::vector<std::vector<std::string>> cases = {
        {"/proc/self/mem", "b.txt"},
        {"a.txt", "/proc/self/mem"},
    };
    // The second case has a readable side A, so it shows that both sides are read before any of
    // the preview appears.
    for (const std::vector<std::string>& sides : cases) {
        SCOPED_TRACE(sides[0] + " " + sides[1]);
        const ProgramResult result = run({"-y", "-P", "label.prn", sides[0], sides[1]});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "cassfold: /proc/self/mem: read error: Input/output error\n");
        // Looks for a heading of the preview instead of asking for empty output, since the file
        // name prompts may already have been written.
        EXPECT_EQ(result.out.find("Side A Title"), std::string::npos) << "a preview was shown";
        EXPECT_FALSE(exists("label.prn"));
    }
}

TEST_F(FaultTest, DestinationThatIsASideFileIsRefused) {
    // The target of a symbolic link is resolved from the directory that holds the link, so plain
    // a.txt is right here. The hard link below takes full paths because link() resolves relative
    // names from the directory of the test process.
    ASSERT_EQ(symlink("a.txt", path("link-to-a.txt").c_str()), 0);
    ASSERT_EQ(link(path("b.txt").c_str(), path("second-name-of-b.txt").c_str()), 0);
    // Kept for comparison after each run: opening a side file for writing could empty it even if
    // the run then stopped with the right message.
    const std::string sideA = readFile(path("a.txt"));
    const std::string sideB = readFile(path("b.txt"));
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The destination and the side file can differ in spelling and still be one file, so comparing
    // names is not enough: second-name-of-b.txt shares an inode with b.txt. The message gives the
    // side file as it was named on the command line, which is why ./a.txt against link-to-a.txt
    // reports link-to-a.txt.
    const std::vector<Case> cases = {
        {{"-y", "-P", "a.txt", "a.txt", "b.txt"}, "cassfold: will not print over side file a.txt\n"},
        {{"-P", "b.txt", "a.txt", "b.txt"}, "cassfold: will not print over side file b.txt\n"},
        {{"-y", "-P", "link-to-a.txt", "a.txt", "b.txt"}, "cassfold: will not print over side file a.txt\n"},
        {{"-y", "-P", "second-name-of-b.txt", "a.txt", "b.txt"}, "cassfold: will not print over side file b.txt\n"},
        {{"-y", "-P", "./a.txt", "link-to-a.txt", "b.txt"}, "cassfold: will not print over side file link-to-a.txt\n"},
        {{"-y", "--format=pdf", "-o", "a.txt", "a.txt", "b.txt"}, "cassfold: will not print over side file a.txt\n"},
        {{"-y", "--format=escp", "-o", "b.txt", "a.txt", "b.txt"}, "cassfold: will not print over side file b.txt\n"},
        {{"-y", "-P", "label.prn", "--format=pdf", "-o", "link-to-a.txt", "a.txt", "b.txt"},
         "cassfold: will not print over side file a.txt\n"},
    };
    for (const Case& c : cases) {
        // The two side files end each argument list, so the third entry from the end is the
        // destination.
        SCOPED_TRACE(c.args[c.args.size() - 3]);
        // The answer y serves the case without -y, which would otherwise run out of input at the
        // question.
        const ProgramResult result = run(c.args, "y");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(readFile(path("a.txt")), sideA);
        EXPECT_EQ(readFile(path("b.txt")), sideB);
    }
    // A destination that merely lies beside the side files is printed as ever.
    const ProgramResult result = run({"-y", "-P", "label.prn", "a.txt", "b.txt"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(exists("label.prn"));
}

TEST_F(FaultTest, NamesWithControlBytesGoDownAPipeAsGiven) {
    // ESC ] 0 ; text BEL is the sequence by which a terminal sets its window title. Into a pipe
    // the name must go unchanged, so that a reader gets the real file name.
    const std::string name = "tape-\033]0;pwned\007.txt";
    file(name, "Odd Name\n");
    const ProgramResult result = run({"-P", "label.prn", name, "b.txt"}, "n");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Enter filename for side 1:" + name + "\n"), std::string::npos);
    // The answer is not echoed into a pipe.
    EXPECT_EQ(result.out.substr(result.out.size() - 7), "[y/n]? ");
}

// A broken print-queue module beside the program: one line and status 1, no
// fault signal and no wait on a FIFO.
TEST_F(FaultTest, ABrokenQueueModuleIsOneLine) {
    namespace fs = std::filesystem;
    // The program is copied into the scratch directory because the module is looked for beside it.
    // The module can then be damaged there while the built one stays whole.
    const std::string program = path("cassfold");
    fs::copy_file(CASSFOLD_BINARY, program);
    const std::string builtModule = (fs::path(CASSFOLD_BINARY).parent_path() / "cassfold-cups.so").string();
    const std::string module = path("cassfold-cups.so");
    struct Case {
        const char* name;
        std::string reason;
    };
    const std::vector<Case> cases = {{"truncated", "cut short"}, {"fifo", "not a regular file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, since mkfifo and copy_file both fail on a name that
        // exists. In the first round there is nothing to remove, which fs::remove accepts without
        // an error.
        fs::remove(module);
        if (std::string(c.name) == "fifo") {
            // Opening a FIFO for reading waits until something opens it for writing, and nothing
            // does so here. The kind of file must therefore be checked without such an open, or
            // the run would hang until its time limit.
            ASSERT_EQ(mkfifo(module.c_str(), 0600), 0);
        } else {
            fs::copy_file(builtModule, module);
            // The first quarter still begins as a module does, so a look at the start of the file
            // is not enough. Touching a mapped page that lies wholly past the end of a file raises
            // SIGBUS, so the length has to be checked before loading.
            fs::resize_file(module, fs::file_size(module) / 4);
        }
        // CUPS_SERVER points to a socket that does not exist, which keeps a scheduler on the test
        // machine out of the result.
        const ProgramResult result = runCommand(dir_, {program, "-y", "-d", "Office", "a.txt", "b.txt"}, "",
                                                kRunTimeoutSeconds, {"CUPS_SERVER=/nonexistent/cups.sock"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.rfind("cassfold: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(module + ": " + c.reason), std::string::npos) << result.err;
        // The first line end must be the last character, so the message is exactly one line. On
        // empty text both sides would be npos and equal, a case that the check for the "cassfold:
        // " prefix catches.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
}

}  // namespace
