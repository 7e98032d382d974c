#pragma once

#include <expected>
#include <string>
#include <vector>

#include "import/side_split.h"
#include "tape/tape_length.h"

// What the cassfold-import command line asks for.
struct ImportOptions {
    TapeLength tape;                      // --tape; none (the default): the split halves the total
    SplitMode split = SplitMode::order;   // --split
    std::string prefix;                   // -o; empty: from the first source's name
    bool oneFile = false;                 // --one-file: both sides in PREFIX.txt
    bool force = false;                   // --force: replace files that exist
    bool help = false;
    bool version = false;
    std::vector<std::string> sources;     // playlists, CUE sheets, audio files and folders, in order
};

// Reads the options and sources of argv, or gives a one-line reason why the
// command line is wrong: an unknown option, a missing or wrong option value,
// or no source at all (unless --help or --version).
std::expected<ImportOptions, std::string> parseImportOptions(int argc, char** argv);
// The --help text.
std::string importUsageText();
