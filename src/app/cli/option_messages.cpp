#include "app/cli/option_messages.h"

#include <string_view>

namespace {

constexpr char kMissingArgument = ':';
constexpr std::string_view kLongPrefix = "--";

// The word getopt consumed last. An unknown short option inside a cluster
// ("-yx") leaves optind on that cluster, so this word is looked at only
// where getopt names no short option or the option needs an argument, which
// always ends its word.
std::string_view lastWord(char** argv) { return argv[optind - 1]; }

bool isLong(std::string_view word) { return word.substr(0, kLongPrefix.size()) == kLongPrefix; }

// A long option's name as written, without its "=value".
std::string spelledLong(std::string_view word) { return std::string(word.substr(0, word.find('='))); }

std::string spelledShort(int shortOption) { return std::string("-") + static_cast<char>(shortOption); }

// Whether getopt refused a known long option because it was given an
// argument it does not take ("--yes=1"): the word names, perhaps
// abbreviated, the very option getopt put in optopt.
bool givenArgument(char** argv, const option* longOptions) {
    if (optopt == 0) return false;
    const std::string_view word = lastWord(argv);
    if (!isLong(word) || word.find('=') == std::string_view::npos) return false;
    const std::string_view name = word.substr(kLongPrefix.size(), word.find('=') - kLongPrefix.size());
    for (const option* known = longOptions; known->name != nullptr; ++known) {
        if (std::string_view(known->name).substr(0, name.size()) == name) return known->val == optopt;
    }
    return false;
}

}  // namespace

std::string refusedOption(int result, char** argv, const option* longOptions) {
    if (result == kMissingArgument) {
        const std::string_view word = lastWord(argv);
        return "option '" + (isLong(word) ? spelledLong(word) : spelledShort(optopt)) + "' needs an argument";
    }
    if (givenArgument(argv, longOptions)) return "option '" + spelledLong(lastWord(argv)) + "' takes no argument";
    if (optopt != 0) return "unknown option '" + spelledShort(optopt) + "'";
    return "unknown option '" + spelledLong(lastWord(argv)) + "'";
}

std::string refusedValue(std::string_view option, std::string_view takes, std::string_view given) {
    return "option '" + std::string(option) + "' takes " + std::string(takes) + ", not '" + std::string(given) + "'";
}
