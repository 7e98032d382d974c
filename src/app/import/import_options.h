#pragma once
// The cassfold-import command line: its options, parsed, and its usage text.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "import/side_split.h"
#include "tape/tape_length.h"

// How long a lookup's request may take, answer included, unless --timeout says.
constexpr long kDefaultTimeoutSeconds = 30;

// What the cassfold-import command line asks for.
struct ImportOptions {
    TapeLength tape;                      // --tape; none (the default): the split halves the total
    SplitMode split = SplitMode::order;   // --split
    bool ownSides = false;                // --split=release: a cassette release's own sides
    bool splitGiven = false;              // whether --split was given
    std::string prefix;                   // -o; empty: from the first source's name
    bool oneFile = false;                 // --one-file: both sides in PREFIX.txt
    bool force = false;                   // --force: replace files that exist
    bool help = false;
    bool version = false;
    std::vector<std::string> sources;     // playlists, CUE sheets, audio files and folders, in order
    // An album looked up instead of sources: --lookup "ARTIST - ALBUM" or --release=MBID.
    std::string lookup;
    std::string release;                  // lower case
    std::optional<int> pick;              // --pick: the search's candidate to take, from 1
    std::string server;                   // --server; empty: MusicBrainz's own
    std::string coverServer;              // --cover-server; empty: the Cover Art Archive's own
    long timeoutSeconds = kDefaultTimeoutSeconds;  // --timeout: for each request, answer included
    bool noCover = false;                 // --no-cover

    // Whether an album is looked up rather than sources read.
    bool looksUp() const { return !lookup.empty() || !release.empty(); }
};

// Reads the options and sources of argv, or gives a one-line reason why the
// command line is wrong: an unknown option, a missing or wrong option value,
// no source at all (unless --help or --version, or a lookup), sources and
// a lookup together, or a lookup's option without a lookup.
std::expected<ImportOptions, std::string> parseImportOptions(int argc, char** argv);
// The --help text.
std::string importUsageText();
