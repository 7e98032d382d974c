/*
 * Checks readOptions by giving it command lines and a handler that records what it is handed. The
 * read helper gathers the recorded options, the returned operand index or reason, and the word
 * order afterwards into one Reading, which the tests compare with what they expect. They cover the
 * order of options and operands, stopping at a refusal, and starting afresh after one.
 */
#include "app/cli/option_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Above the range of a char, so it cannot equal the code of a short option.
constexpr int kColour = 256;
constexpr option kLongOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"yes", no_argument, nullptr, 'y'},
    {"colour", optional_argument, nullptr, kColour},
    {nullptr, 0, nullptr, 0},
};
// The colon in front lets a missing argument be told from an unknown option; the one after o says
// that it takes an argument.
constexpr OptionTable kTable = {":o:y", kLongOptions};

// What readOptions made of a command line: each option handed over as
// "code=argument" ("code" alone without one), and where the operands start.
struct Reading {
    std::vector<std::string> handed;
    std::expected<int, std::string> operands = 0;
    // Kept because reading may reorder the words, moving operands behind the options.
    std::vector<std::string> argv;  // the words after reading, program's name first
};

// Reads words (after a program name), refusing any option whose argument is "bad".
Reading read(std::vector<std::string> words) {
    // Inserted before the pointers are taken, as growing the vector could move the strings they
    // point into.
    words.insert(words.begin(), "prog");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    Reading reading;
    reading.operands = readOptions(static_cast<int>(words.size()), argv.data(), kTable,
                                   [&reading](int code, const char* argument) -> std::expected<void, std::string> {
                                       // A null argument means none was given, so --colour is
                                       // recorded as "256" and --colour=red as "256=red".
                                       const std::string value = argument == nullptr ? "" : "=" + std::string(argument);
                                       // Recorded before the check for "bad", so a refused option
                                       // is the last entry in handed.
                                       reading.handed.push_back(std::to_string(code) + value);
                                       if (argument != nullptr && std::string(argument) == "bad") {
                                           return std::unexpected(std::string("bad value"));
                                       }
                                       return {};
                                   });
    // Reads the pointers rather than words, since it is the pointers that get reordered. The bound
    // leaves out the closing null, from which no string can be made.
    for (std::size_t i = 0; i + 1 < argv.size(); ++i) reading.argv.emplace_back(argv[i]);
    return reading;
}

// Codes are compared as decimal text: 'o' is 111 in ASCII, so -o out is recorded as "111=out".
const std::string kO = std::to_string('o');
const std::string kY = std::to_string('y');
const std::string kC = std::to_string(kColour);

TEST(OptionReaderTest, HandsOverEachOptionInOrderAndFindsTheOperands) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> handed;
        // An index into argv after reading, with the program name as 0: for -y -o out a, the
        // operand a is at 4.
        int operands;
        std::vector<std::string> argvAfter;
    };
    const std::vector<Case> cases = {
        {{}, {}, 1, {"prog"}},
        {{"a", "b"}, {}, 1, {"prog", "a", "b"}},
        {{"-y", "-o", "out", "a"}, {kY, kO + "=out"}, 4, {"prog", "-y", "-o", "out", "a"}},
        {{"-yoout"}, {kY, kO + "=out"}, 2, {"prog", "-yoout"}},
        {{"--colour", "--colour=red", "--output=x"}, {kC, kC + "=red", kO + "=x"}, 4,
         {"prog", "--colour", "--colour=red", "--output=x"}},
        // Operands between options are moved behind them.
        {{"a", "-y", "b", "--out", "x"}, {kY, kO + "=x"}, 4, {"prog", "-y", "--out", "x", "a", "b"}},
        // "--" ends the options.
        {{"--", "-y"}, {}, 2, {"prog", "--", "-y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        const Reading reading = read(c.words);
        // Ends the test on a refusal, before the value is read below; error() is evaluated only in
        // that case.
        ASSERT_TRUE(reading.operands) << reading.operands.error();
        EXPECT_EQ(reading.handed, c.handed);
        EXPECT_EQ(*reading.operands, c.operands);
        EXPECT_EQ(reading.argv, c.argvAfter);
    }
}

TEST(OptionReaderTest, StopsAtTheFirstRefusal) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> handed;
        std::string reason;
    };
    // What getopt itself refuses does not reach the handler, so handed stops at the option before
    // it. A "bad" argument does reach it and is listed, but nothing after it is.
    const std::vector<Case> cases = {
        {{"-y", "-x", "-o", "out"}, {kY}, "unknown option '-x'"},
        {{"-y", "--yes=1", "-y"}, {kY}, "option '--yes' takes no argument"},
        {{"-y", "-o"}, {kY}, "option '-o' needs an argument"},
        {{"-o", "bad", "-y"}, {kO + "=bad"}, "bad value"},
        {{"--colour=bad", "-x"}, {kC + "=bad"}, "bad value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        const Reading reading = read(c.words);
        ASSERT_FALSE(reading.operands);
        EXPECT_EQ(reading.operands.error(), c.reason);
        EXPECT_EQ(reading.handed, c.handed);
    }
}

TEST(OptionReaderTest, ReadsEveryCommandLineFromItsStart) {
    // A refusal half-way leaves getopt inside a cluster; the next reading must not carry on from there.
    ASSERT_FALSE(read({"-yx", "-o", "a"}).operands);
    // The earlier command line had its y taken and its x refused; this one must still yield its
    // own first -y.
    const Reading again = read({"-y", "-o", "out", "file"});
    ASSERT_TRUE(again.operands);
    EXPECT_EQ(again.handed, (std::vector<std::string>{kY, kO + "=out"}));
    EXPECT_EQ(*again.operands, 4);
}

}  // namespace
