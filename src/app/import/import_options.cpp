/*
 * Turns the command line into ImportOptions in two passes. First readOption judges each option by
 * itself and stores its value; then mismatch judges whether the stored options go together.
 * GivenOptions carries from the first pass to the second what the values alone cannot show. The
 * usage text takes its servers, tape lengths and default timeout from named constants and
 * functions, so it follows them when they change.
 */
#include "app/import/import_options.h"

#include <cstdlib>

#include "app/cli/option_messages.h"
#include "app/cli/option_reader.h"
#include "import/album_lookup.h"
#include "import/musicbrainz_answer.h"
#include "text/choices.h"

namespace {

// In getopt's notation the leading colon asks for ':' as the code of a missing argument, with no
// message from getopt itself; the colon after o says that it takes an argument.
constexpr const char* kShortOptions = ":o:fhV";

// Long options without a short letter get values past the character range.
enum LongOnly { kTape = 256, kSplit, kOneFile, kLookup, kRelease, kPick, kServer, kCoverServer, kTimeout, kNoCover };

constexpr long kLongestTimeoutSeconds = 600;

// A null third field makes getopt_long return the fourth as the option's code, so "output" and -o
// arrive as the same 'o'. The row of nulls ends the table and must stay last.
constexpr option kLongOptions[] = {
    {"tape", required_argument, nullptr, kTape},
    {"split", required_argument, nullptr, kSplit},
    {"output", required_argument, nullptr, 'o'},
    {"one-file", no_argument, nullptr, kOneFile},
    {"lookup", required_argument, nullptr, kLookup},
    {"release", required_argument, nullptr, kRelease},
    {"pick", required_argument, nullptr, kPick},
    {"server", required_argument, nullptr, kServer},
    {"cover-server", required_argument, nullptr, kCoverServer},
    {"timeout", required_argument, nullptr, kTimeout},
    {"no-cover", no_argument, nullptr, kNoCover},
    {"force", no_argument, nullptr, 'f'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The split modes by name, for parsing and for the message that lists them;
// "release" (no mode) keeps a cassette release's own sides.
constexpr Choice<std::optional<SplitMode>> kSplitNames[] = {
    {"order", SplitMode::order}, {"fit", SplitMode::fit}, {"release", std::nullopt}};

// The options that only a lookup takes, by code, as messages name them.
constexpr Choice<int> kLookupOnly[] = {{"--pick", kPick},       {"--server", kServer}, {"--cover-server", kCoverServer},
                                       {"--timeout", kTimeout}, {"--no-cover", kNoCover}};

// The whole number argument is, when it is one from least to most.
std::optional<long> wholeNumber(const char* argument, long least, long most) {
    char* end = nullptr;
    const long value = std::strtol(argument, &end, 10);
    // strtol stops at the first character that is no digit, so "5x" leaves end on the x and is
    // refused, and an empty text leaves end at its start. strtol would take a leading space or
    // plus, so these are refused by hand. A number too large for long comes back as the largest
    // long and fails the range check, as long as most is smaller.
    if (end == argument || *end != '\0' || *argument == '+' || *argument == ' ' || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// address without its trailing slashes, when it is an http:// or https:// one.
std::optional<std::string> serverAddress(std::string address) {
    std::size_t host = 0;
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (address.rfind(scheme, 0) == 0) host = scheme.size();
    }
    while (address.size() > host && address.back() == '/') address.pop_back();
    // A query or fragment would swallow the paths the lookup adds.
    if (host == 0 || address.size() == host || address.find_first_of(" ?#") != std::string::npos) return std::nullopt;
    return address;
}

std::string lowered(std::string text) {
    // Only A to Z change, whatever the locale; other bytes, such as those of UTF-8 letters, stay
    // as they are.
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// The options given that only a lookup takes, by code, in order.
struct GivenOptions {
    // Kept apart because the values do not tell: --timeout=30 leaves the options just as they are
    // without it, yet it is still wrong when no album is looked up.
    std::vector<int> lookupOnly;
};

// Applies the option with code and its argument to options, or says why it cannot.
std::expected<void, std::string> readOption(int code, const char* argument, ImportOptions& options, GivenOptions& given) {
    // An option given twice is recorded twice; this does no harm, as mismatch looks only at the
    // first entry.
    for (const Choice<int>& only : kLookupOnly) {
        if (only.value == code) given.lookupOnly.push_back(code);
    }
    switch (code) {
    case 'o':
        // An empty prefix in the options means that none was given, and writeTape would then
        // quietly use the default one; so an empty argument is refused here.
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
        // The name "release" is found but holds no mode, so a name not found and a name without a
        // mode are told apart. For "release", ownSides becomes true and split falls back to order.
        // All three fields are set each time, so in "--split=release --split=fit" the last one
        // wins entirely.
        const auto split = named(kSplitNames, argument);
        if (!split) return std::unexpected(refusedValue("--split", choiceNames(kSplitNames), argument));
        options.splitGiven = true;
        options.ownSides = !split->value;
        options.split = split->value.value_or(SplitMode::order);
        break;
    }
    case kLookup:
        // Spaces and dashes alone name neither an artist nor an album.
        if (std::string_view(argument).find_first_not_of(" -") == std::string_view::npos) {
            return std::unexpected(std::string("option '--lookup' needs \"ARTIST - ALBUM\" or an album's title"));
        }
        options.lookup = argument;
        break;
    case kRelease:
        if (!isMbid(argument)) {
            return std::unexpected(refusedValue("--release", "a MusicBrainz release ID (8-4-4-4-12 hexadecimal digits)", argument));
        }
        // Hexadecimal digits may come in either case; storing one spelling lets later code compare
        // and print the ID without caring.
        options.release = lowered(argument);
        break;
    case kPick: {
        // The upper bound is the search's own limit, since no higher number could stand in its
        // list.
        const std::optional<long> pick = wholeNumber(argument, 1, kSearchLimit);
        if (!pick) return std::unexpected(refusedValue("--pick", "a number from 1 to " + std::to_string(kSearchLimit), argument));
        options.pick = static_cast<int>(*pick);
        break;
    }
    case kServer:
    case kCoverServer: {
        // Both options obey the same address rule; the code only picks the name for the message
        // and the field to fill.
        const std::optional<std::string> address = serverAddress(argument);
        const char* name = code == kServer ? "--server" : "--cover-server";
        if (!address) return std::unexpected(refusedValue(name, "an http:// or https:// address", argument));
        (code == kServer ? options.server : options.coverServer) = *address;
        break;
    }
    case kTimeout: {
        // Zero is refused, so a request is never given a timeout of no seconds.
        const std::optional<long> seconds = wholeNumber(argument, 1, kLongestTimeoutSeconds);
        if (!seconds) {
            return std::unexpected(refusedValue("--timeout", "seconds from 1 to " + std::to_string(kLongestTimeoutSeconds), argument));
        }
        options.timeoutSeconds = *seconds;
        break;
    }
    case kNoCover: options.noCover = true; break;
    }
    return {};
}

// Why the options, each right on its own, do not go together; none when they do.
std::optional<std::string> mismatch(const ImportOptions& options, const GivenOptions& given) {
    // This comes first because looksUp() is true for either one, and the checks below take it that
    // just one names the album.
    if (!options.lookup.empty() && !options.release.empty()) {
        return std::string("--lookup and --release both name the album; give one of them");
    }
    if (options.looksUp()) {
        // Only the first source is named in the message, even when there are several.
        if (!options.sources.empty()) return "a lookup reads no source, but '" + options.sources.front() + "' was named";
        if (options.pick && !options.release.empty()) {
            return std::string("option '--pick' chooses among a search's releases; --release names one already");
        }
        return std::nullopt;
    }
    // Reached only without a lookup. The table is walked to turn the first recorded code back into
    // its name: "--timeout=5 --pick=2 mix.m3u" complains about --timeout, the one given first.
    for (const Choice<int>& only : kLookupOnly) {
        if (!given.lookupOnly.empty() && only.value == given.lookupOnly.front()) {
            return "option '" + std::string(only.name) + "' applies only to --lookup and --release";
        }
    }
    // Asks ownSides and not splitGiven, because --split=order and --split=fit are right for
    // sources too.
    if (options.ownSides) return std::string("--split=release applies only to --lookup and --release");
    return std::nullopt;
}

}  // namespace

std::expected<ImportOptions, std::string> parseImportOptions(int argc, char** argv) {
    ImportOptions options;
    GivenOptions given;
    // On success this holds the index in argv of the first argument that is no option; from there
    // to the end all are sources.
    const std::expected<int, std::string> operands =
        readOptions(argc, argv, {kShortOptions, kLongOptions},
                    [&options, &given](int code, const char* argument) { return readOption(code, argument, options, given); });
    if (!operands) return std::unexpected(operands.error());
    for (int i = *operands; i < argc; ++i) options.sources.emplace_back(argv[i]);
    // Leaves before the checks on combinations, so "--help --pick=3" still shows the help. An
    // option wrong in itself has already been refused above.
    if (options.help || options.version) return options;
    if (const std::optional<std::string> wrong = mismatch(options, given)) return std::unexpected(*wrong);
    // A lookup needs no source, and mismatch has already refused one given together with sources.
    if (options.sources.empty() && !options.looksUp()) {
        return std::unexpected(std::string("no source named"));
    }
    return options;
}

std::string importUsageText() {
    // The first piece is made a std::string because two literals cannot be added with +. Lines
    // without a + are joined by the compiler, so a value put between them needs a + on both sides.
    return std::string("Usage: cassfold-import [OPTION]... SOURCE...\n") +
           "  or:  cassfold-import [OPTION]... --lookup \"ARTIST - ALBUM\"\n" +
           "  or:  cassfold-import [OPTION]... --release=MBID\n" +
           "Write cassfold side files from playlists (M3U, M3U8, PLS, XSPF), CUE sheets,\n"
           "audio files and folders of them, or an album looked up in MusicBrainz,\n"
           "shared between side A and side B to fit the tape: PREFIX-a.txt and\n"
           "PREFIX-b.txt, ready for cassfold.\n"
           "\n"
           "      --tape=LEN      the tape the tracks must fit, one of\n"
           "                      " + tapeLengthChoices() + ";\n"
           "                      without it the split halves the total time\n"
           "      --split=MODE    order (the default): keep the order, the sides as even\n"
           "                      as it allows (on a tie, side A the longer);\n"
           "                      fit: any order that fits, with the best balance;\n"
           "                      release: a cassette release's own sides A and B\n"
           "                      (the default for a release numbered A1..., B1...)\n"
           "  -o, --output=PREFIX write PREFIX-a.txt and PREFIX-b.txt (default: the\n"
           "                      first source's name, or the album's title, in the\n"
           "                      current folder)\n"
           "      --one-file      write both sides into PREFIX.txt, side B after /sideb\n"
           "  -f, --force         replace side files that exist\n"
           "  -h, --help          show this help and exit\n"
           "  -V, --version       show the version and exit\n"
           "\n"
           "Album lookup (through the network, at most one request a second):\n"
           "      --lookup=\"ARTIST - ALBUM\"  search MusicBrainz for the album; several\n"
           "                      releases without a clear best are listed to choose from\n"
           "      --release=MBID  the MusicBrainz release with this ID\n"
           "      --pick=N        take the search's release listed as N\n"
           "      --no-cover      fetch no front cover (otherwise PREFIX-cover.jpg from\n"
           "                      the Cover Art Archive, named by a /cover line)\n"
           "      --server=URL    MusicBrainz at URL (default " + kMusicBrainzServer + ")\n"
           "      --cover-server=URL  the Cover Art Archive at URL (default\n"
           "                      " + kCoverArtServer + ")\n"
           "      --timeout=SECONDS  the longest a request may take (default " +
           std::to_string(kDefaultTimeoutSeconds) + ")\n"
           "\n"
           "Sources that cannot be read are named on standard error and left out; a\n"
           "summary of both sides goes to standard error too.\n"
           "\n"
           "Exit status: 0 when the side files were written, 1 when there were no tracks,\n"
           "they do not fit the tape, the lookup failed or found several releases, or\n"
           "the files were not written (or are there already and not to be replaced),\n"
           "2 when the command line is wrong.\n";
}
