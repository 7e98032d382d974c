#pragma once
// Every source of an import read into one list of tracks.

#include <string>
#include <vector>

#include "import/playlist_source.h"

// A source that could not be read at all, and why.
struct SourceFailure {
    std::string source;
    std::string reason;
};

// What the sources gave, in the order they were named.
struct ImportedSources {
    std::vector<TrackList> lists;          // one for each source that was read (possibly without tracks)
    std::vector<SourceFailure> failures;   // each source that could not be read
};

// Reads each source with the first reader that takes it (M3U, PLS, XSPF,
// CUE, then audio files and folders); the notes about left-out entries go
// into the context.
ImportedSources importSources(const std::vector<std::string>& sources, ImportContext& context);
