#pragma once
// One track as a source describes it.

#include <optional>
#include <string>
#include <vector>

// One track as a source describes it; every text is UTF-8.
struct ImportedTrack {
    std::string title;        // may be empty when nothing names it
    std::string artist;       // the track's own artist, or empty
    std::string album;        // empty when unknown
    std::string albumArtist;  // empty when unknown
    int disc = 0;             // 0 when unknown
    int number = 0;           // the track number; 0 when unknown
    std::optional<int> seconds;  // the length, rounded to the second; none when unknown
};

// What one source gave: its tracks in order, with the name and album artist
// that the source as a whole carries.
struct TrackList {
    std::string name;         // playlist title, album or disc title, or the file's name
    std::string albumArtist;  // empty when the source names none
    std::vector<ImportedTrack> tracks;
};
