#pragma once
// CUE sheets read as tracks with libcue.

#include <expected>
#include <string>

#include "import/playlist_source.h"

// CUE sheets, parsed with libcue: the disc's TITLE and PERFORMER name the
// list and its album artist, each TRACK gives its TITLE and PERFORMER, and
// its length runs from its INDEX 01 to the next track's in the same FILE;
// the last track of a FILE runs to the end of that audio file (read for its
// length). Read as UTF-8 when valid, else as Latin-1.
class CueReader : public PlaylistSource {
public:
    bool takes(const std::string& path, PathKind kind) const override;
    // A sheet libcue cannot parse gives libcue's own message as the reason;
    // an audio file that cannot be read leaves its last track without a
    // length, with a note. Data tracks are left out.
    std::expected<TrackList, std::string> read(const std::string& path, ImportContext& context) const override;
};
