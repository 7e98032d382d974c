// The command line's own answers: help, version and wrong usage.

#include <algorithm>
#include <string>
#include <vector>

#include "app/version.h"
#include "e2e/program_run.h"

namespace {

// Adds nothing to ScratchTest; it groups the tests that start the built programs and compare exit
// status and output with fixed text. Four of them walk a table in a loop: EXPECT checks let the
// loop go on after a failure, and SCOPED_TRACE tells which row failed.
class CommandLineTest : public ScratchTest {};

TEST_F(CommandLineTest, HelpAndVersionAnswerAndStop) {
    const std::string version = std::string("cassfold ") + kVersion + "\n";
    // The a.txt of the second row is not created here, and status 0 is still expected: -V answers
    // without reading a side file.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--version"}, version},
        {{"-V", "a.txt"}, version},
    };
    for (const auto& [args, out] : cases) {
        SCOPED_TRACE(args[0]);
        const ProgramResult result = run(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, out);
        EXPECT_EQ(result.err, "");
    }
    for (const char* help : {"-h", "--help"}) {
        SCOPED_TRACE(help);
        const ProgramResult result = run({help});
        EXPECT_EQ(result.status, 0);
        // rfind from position 0 can match only at the very start, so this pins the usage line as
        // the first line and leaves the rest of the help free to change.
        EXPECT_EQ(result.out.rfind("Usage: cassfold [OPTION]... [SIDE_A_FILE [SIDE_B_FILE]]\n", 0), 0u);
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(CommandLineTest, WrongUsageExitsWithStatusTwo) {
    // In the last row -P ends the command line, so no word is left to be its argument; the file
    // named before it does not count.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-x", "a.txt"}, "cassfold: unknown option '-x'\n"},
        {{"--bogus"}, "cassfold: unknown option '--bogus'\n"},
        {{"a.txt", "-P"}, "cassfold: option '-P' needs an argument\n"},
    };
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(args[0]);
        // A y stands ready as the answer, so an option wrongly let through could go on to print
        // instead of stopping with status 2.
        const ProgramResult result = run(args, "y");
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, error + "Try 'cassfold --help' for more information.\n");
    }
}

// Help and version that do not reach standard output (a full disk, a closed
// descriptor) fail every program with a line on standard error.
TEST_F(CommandLineTest, AnAnswerThatCannotBeWrittenFails) {
    const struct {
        const char* program;
        const char* name;  // the name its messages go under
    } programs[] = {
        {CASSFOLD_BINARY, "cassfold"},
        {CASSFOLD_RENDER_BINARY, "cassfold-render"},
        {CASSFOLD_IMPORT_BINARY, "cassfold-import"},
    };
    const std::pair<Descriptor, const char*> outputs[] = {
        {Descriptor::full, "No space left on device"},
        {Descriptor::closed, ""},
    };
    for (const auto& [program, name] : programs) {
        for (const char* answer : {"--help", "--version"}) {
            for (const auto& [output, reason] : outputs) {
                SCOPED_TRACE(std::string(program) + " " + answer + (output == Descriptor::full ? " full" : " closed"));
                Descriptors descriptors;
                descriptors.out = output;
                // The timeout and the environment are spelled out only to reach the last
                // parameter. Just out is changed in descriptors, so the error text can still be
                // collected.
                const ProgramResult result = runCommand(dir_, {program, answer}, "", kRunTimeoutSeconds, {}, descriptors);
                EXPECT_EQ(result.status, 1);
                EXPECT_EQ(result.err.rfind(std::string(name) + ": ", 0), 0u) << result.err;
                EXPECT_NE(result.err.find(reason), std::string::npos) << result.err;
                // Counting line ends holds each program to one message; a second complaint about
                // the same failed write would make it 2.
                EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
            }
        }
    }
}

TEST_F(CommandLineTest, DoubleDashLetsAFileNameStartWithADash) {
    file("-a.txt", "Dash Side\n");
    file("b.txt", "Plain Side\n");
    // The options stand before -- because what follows it is a file name. Without it -a.txt would
    // be taken for an option, as -x is above. The answer n is enough: the preview still shows the
    // title read from the file.
    const ProgramResult result = run({"-P", "label.prn", "--", "-a.txt", "b.txt"}, "n");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Enter filename for side 1:-a.txt\nEnter filename for side 2:b.txt\n\n"),
              std::string::npos);
    EXPECT_NE(result.out.find("Side A Title : Dash Side\n"), std::string::npos);
}

// Every named choice of the three programs is taken in any letter case, as
// tape lengths and formats always were; a name that is no choice in any case
// is still refused. --help after the choices answers only when they are taken.
TEST_F(CommandLineTest, EveryChoiceIsTakenInAnyLetterCase) {
    struct Case {
        const char* program;
        std::vector<std::string> args;
        int status;
    };
    // The four rows with status 2 show that ignoring case has not loosened the match: utf-9 is one
    // character away from utf-8 and is still refused.
    const Case cases[] = {
        {CASSFOLD_BINARY, {"--card", "--sheet=A4", "-o", "c.pdf"}, 0},
        {CASSFOLD_BINARY, {"--card=Short", "-o", "c.pdf"}, 0},
        {CASSFOLD_BINARY, {"--card=JCARD", "--sheet=Letter", "-o", "c.pdf"}, 0},
        {CASSFOLD_BINARY, {"-o", "l.pdf", "--look=Dots"}, 0},
        {CASSFOLD_BINARY, {"--charset=CP1252"}, 0},
        {CASSFOLD_BINARY, {"--charset=Utf-8"}, 0},
        {CASSFOLD_BINARY, {"--tape=c60"}, 0},
        {CASSFOLD_BINARY, {"--tape=None"}, 0},
        {CASSFOLD_BINARY, {"-o", "l", "--format=PDF"}, 0},
        {CASSFOLD_BINARY, {"--card", "--sheet=A5", "-o", "c.pdf"}, 2},
        {CASSFOLD_BINARY, {"--charset=utf-9"}, 2},
        {CASSFOLD_RENDER_BINARY, {"--card", "--sheet=LETTER"}, 0},
        {CASSFOLD_RENDER_BINARY, {"--card=Short"}, 0},
        {CASSFOLD_RENDER_BINARY, {"--pins=24", "--paper=Sheet"}, 0},
        {CASSFOLD_RENDER_BINARY, {"--look=DOTS"}, 0},
        {CASSFOLD_RENDER_BINARY, {"--format=Svg"}, 0},
        {CASSFOLD_RENDER_BINARY, {"--paper=roll"}, 2},
        {CASSFOLD_IMPORT_BINARY, {"--split=FIT"}, 0},
        {CASSFOLD_IMPORT_BINARY, {"--split=Order", "--tape=C90"}, 0},
        {CASSFOLD_IMPORT_BINARY, {"--split=best"}, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> command{c.program};
        command.insert(command.end(), c.args.begin(), c.args.end());
        // Placed last, --help lets an accepted row stop with 0 before side files or input are
        // needed, while a refused choice must win over it and give 2.
        command.push_back("--help");
        SCOPED_TRACE(::testing::PrintToString(command));
        const ProgramResult result = runCommand(dir_, command, "");
        EXPECT_EQ(result.status, c.status) << result.err;
        if (c.status == 0) {
            EXPECT_EQ(result.err, "");
        }
    }
}

}  // namespace
