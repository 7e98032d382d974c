#include "app/import/import_options.h"

#include <string_view>

#include "cli/option_messages.h"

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
struct SplitName {
    std::string_view name;
    SplitMode mode;
};
constexpr SplitName kSplitNames[] = {{"order", SplitMode::order}, {"fit", SplitMode::fit}};

}  // namespace

Expected<ImportOptions> parseImportOptions(int argc, char** argv) {
    ImportOptions options;
    opterr = 0;  // the messages are ours
    optind = 0;  // start afresh, even when parsed before
    int c;
    while ((c = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1) {
        switch (c) {
        case 'o':
            if (*optarg == '\0') return Unexpected(std::string("option '-o' needs a non-empty prefix"));
            options.prefix = optarg;
            break;
        case 'f': options.force = true; break;
        case kOneFile: options.oneFile = true; break;
        case 'h': options.help = true; break;
        case 'V': options.version = true; break;
        case kTape:
            if (const std::optional<TapeLength> tape = parseTapeLength(optarg)) {
                options.tape = *tape;
            } else {
                return Unexpected("option '--tape' takes " + tapeLengthChoices() + ", not '" + std::string(optarg) + "'");
            }
            break;
        case kSplit: {
            bool known = false;
            for (const SplitName& split : kSplitNames) {
                if (split.name == optarg) {
                    options.split = split.mode;
                    known = true;
                }
            }
            if (!known) return Unexpected("option '--split' takes order or fit, not '" + std::string(optarg) + "'");
            break;
        }
        default: return Unexpected(refusedOption(c, argv, kLongOptions));
        }
    }
    for (int i = optind; i < argc; ++i) options.sources.emplace_back(argv[i]);
    if (options.sources.empty() && !options.help && !options.version) {
        return Unexpected(std::string("no source named"));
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
