#include "app/import/import_options.h"

#include "app/cli/option_messages.h"
#include "app/cli/option_reader.h"
#include "text/choices.h"

namespace {

constexpr const char* kShortOptions = ":o:fhV";

// Long options without a short letter get values past the character range.
enum LongOnly { kTape = 256, kSplit, kOneFile };

constexpr option kLongOptions[] = {
    {"tape", required_argument, nullptr, kTape},
    {"split", required_argument, nullptr, kSplit},
    {"output", required_argument, nullptr, 'o'},
    {"one-file", no_argument, nullptr, kOneFile},
    {"force", no_argument, nullptr, 'f'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The split modes by name, for parsing and for the message that lists them.
constexpr Choice<SplitMode> kSplitNames[] = {{"order", SplitMode::order}, {"fit", SplitMode::fit}};

// Applies the option with code and its argument to options, or says why it cannot.
std::expected<void, std::string> readOption(int code, const char* argument, ImportOptions& options) {
    switch (code) {
    case 'o':
        if (*argument == '\0') return std::unexpected(std::string("option '-o' needs a non-empty prefix"));
        options.prefix = argument;
        break;
    case 'f': options.force = true; break;
    case kOneFile: options.oneFile = true; break;
    case 'h': options.help = true; break;
    case 'V': options.version = true; break;
    case kTape: {
        const std::optional<TapeLength> tape = parseTapeLength(argument);
        if (!tape) return std::unexpected(refusedValue("--tape", tapeLengthChoices(), argument));
        options.tape = *tape;
        break;
    }
    case kSplit: {
        const std::optional<SplitMode> split = chosen(kSplitNames, argument);
        if (!split) return std::unexpected(refusedValue("--split", choiceNames(kSplitNames), argument));
        options.split = *split;
        break;
    }
    }
    return {};
}

}  // namespace

std::expected<ImportOptions, std::string> parseImportOptions(int argc, char** argv) {
    ImportOptions options;
    const std::expected<int, std::string> operands = readOptions(argc, argv, {kShortOptions, kLongOptions},
                                               [&options](int code, const char* argument) { return readOption(code, argument, options); });
    if (!operands) return std::unexpected(operands.error());
    for (int i = *operands; i < argc; ++i) options.sources.emplace_back(argv[i]);
    if (options.sources.empty() && !options.help && !options.version) {
        return std::unexpected(std::string("no source named"));
    }
    return options;
}

std::string importUsageText() {
    return std::string("Usage: cassfold-import [OPTION]... SOURCE...\n") +
           "Write cassfold side files from playlists (M3U, M3U8, PLS, XSPF), CUE sheets,\n"
           "audio files and folders of them, shared between side A and side B to fit\n"
           "the tape: PREFIX-a.txt and PREFIX-b.txt, ready for cassfold.\n"
           "\n"
           "      --tape=LEN      the tape the tracks must fit, one of\n"
           "                      " + tapeLengthChoices() + ";\n"
           "                      without it the split halves the total time\n"
           "      --split=MODE    order (the default): keep the order, side A the longer;\n"
           "                      fit: any order that fits, with the best balance\n"
           "  -o, --output=PREFIX write PREFIX-a.txt and PREFIX-b.txt (default: the\n"
           "                      first source's name, in the current folder)\n"
           "      --one-file      write both sides into PREFIX.txt, side B after /sideb\n"
           "  -f, --force         replace side files that exist\n"
           "  -h, --help          show this help and exit\n"
           "  -V, --version       show the version and exit\n"
           "\n"
           "Sources that cannot be read are named on standard error and left out; a\n"
           "summary of both sides goes to standard error too.\n"
           "\n"
           "Exit status: 0 when the side files were written, 1 when there were no tracks,\n"
           "they do not fit the tape, or the files were not written (or are there\n"
           "already and not to be replaced), 2 when the command line is wrong.\n";
}
