// The command line's own answers: help, version and wrong usage.

#include <string>
#include <vector>

#include "app/version.h"
#include "e2e/program_run.h"

namespace {

class CommandLineTest : public ScratchTest {};

// a.txt does not exist in this test, so -V must answer without opening the side file named after
// it.
TEST_F(CommandLineTest, HelpAndVersionAnswerAndStop) {
    const std::string version = std::string("cassfold ") + kVersion + "\n";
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
        // rfind with position 0 can match at the start of the text and nowhere else, so this asks
        // whether the help begins with the usage line. The rest of the help is free to change.
        EXPECT_EQ(result.out.rfind("Usage: cassfold [OPTION]... [SIDE_A_FILE [SIDE_B_FILE]]\n", 0), 0u);
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(CommandLineTest, WrongUsageExitsWithStatusTwo) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-x", "a.txt"}, "cassfold: unknown option '-x'\n"},
        {{"--bogus"}, "cassfold: unknown option '--bogus'\n"},
        {{"a.txt", "-P"}, "cassfold: option '-P' needs an argument\n"},
    };
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(args[0]);
        // An answer is waiting on standard input, yet standard output must stay empty: the
        // arguments are checked before the dialogue starts.
        const ProgramResult result = run(args, "y");
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, error + "Try 'cassfold --help' for more information.\n");
    }
}

TEST_F(CommandLineTest, DoubleDashLetsAFileNameStartWithADash) {
    file("-a.txt", "Dash Side\n");
    file("b.txt", "Plain Side\n");
    // After "--" a leading dash no longer marks an option, so -a.txt is taken as side A. The
    // answer n declines the label, which is a normal end with status 0.
    const ProgramResult result = run({"-P", "label.prn", "--", "-a.txt", "b.txt"}, "n");
    EXPECT_EQ(result.status, 0);
    // Names given as arguments appear after the prompts as if they had been typed, which shows
    // which file was taken for which side.
    EXPECT_NE(result.out.find("Enter filename for side 1:-a.txt\nEnter filename for side 2:b.txt\n\n"),
              std::string::npos);
    EXPECT_NE(result.out.find("Side A Title : Dash Side\n"), std::string::npos);
}

}  // namespace
