/*
 * Runs getopt_long over short command lines and checks the message made for the first word it
 * refuses, then checks the message for a value an option does not take. The same long option table
 * goes to getopt_long and to refusedOption, so both see the same names.
 */
#include "app/cli/option_messages.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The leading colon makes getopt_long return ':' for a missing argument, which sets it apart from
// the '?' of other refusals.
constexpr const char* kShortOptions = ":o:yh";
// Lies above the range of a char, so an option without a short form cannot be confused with a
// letter.
constexpr int kLongOnly = 256;
constexpr option kLongOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"yes", no_argument, nullptr, 'y'},
    {"help", no_argument, nullptr, 'h'},
    {"crop", no_argument, nullptr, kLongOnly},
    {nullptr, 0, nullptr, 0},
};

// The message for the first word getopt_long refuses in words; empty when it takes them all.
std::string firstRefusal(std::vector<std::string> words) {
    words.insert(words.begin(), "prog");
    // The pointers refer into words, so the program name has to be inserted before they are taken.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    opterr = 0;
    // Zero makes glibc start its scan afresh. A refusal returns in the middle of a command line,
    // perhaps inside a cluster such as -xy, and the next case must not continue there.
    optind = 0;
    int c;
    while ((c = getopt_long(static_cast<int>(words.size()), argv.data(), kShortOptions, kLongOptions, nullptr)) != -1) {
        if (c == ':' || c == '?') return refusedOption(c, argv.data(), kLongOptions);
    }
    return "";
}

TEST(RefusedOptionTest, NamesTheOptionAsTheUserWroteIt) {
    // The unknown letter is tried at either end of a cluster and after a long option.
    // Abbreviations such as --out and --ye are accepted by getopt_long, yet the message keeps them
    // as typed; a value after '=' is left off.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-y", "file"}, ""},
        {{"-x"}, "unknown option '-x'"},
        {{"-yx"}, "unknown option '-x'"},
        {{"-xy"}, "unknown option '-x'"},
        {{"--output=a", "-xy"}, "unknown option '-x'"},
        {{"--crop", "-xh"}, "unknown option '-x'"},
        {{"--colour"}, "unknown option '--colour'"},
        {{"--colour=red"}, "unknown option '--colour'"},
        {{"-o"}, "option '-o' needs an argument"},
        {{"-yo"}, "option '-o' needs an argument"},
        {{"file", "--output"}, "option '--output' needs an argument"},
        {{"--out"}, "option '--out' needs an argument"},
        {{"--yes=1"}, "option '--yes' takes no argument"},
        {{"--ye=1"}, "option '--ye' takes no argument"},
        {{"--crop=1"}, "option '--crop' takes no argument"},
    };
    for (const auto& [words, message] : cases) {
        SCOPED_TRACE(::testing::PrintToString(words));
        EXPECT_EQ(firstRefusal(words), message);
    }
}

TEST(RefusedValueTest, NamesTheOptionWhatItTakesAndTheValueGiven) {
    EXPECT_EQ(refusedValue("--pins", "9 or 24", "12"), "option '--pins' takes 9 or 24, not '12'");
    // An empty value still appears, as a pair of quotes.
    EXPECT_EQ(refusedValue("--split", "order or fit", ""), "option '--split' takes order or fit, not ''");
}

}  // namespace
