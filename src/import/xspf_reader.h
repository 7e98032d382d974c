#pragma once
// XSPF playlists read as tracks with libxml2.

#include <expected>
#include <string>

#include "import/playlist_source.h"

// XSPF playlists, parsed with libxml2: the playlist's <title>, and each
// <track>'s <location> (a URI, relative to the playlist), <title>,
// <creator>, <album>, <trackNum> and <duration> (milliseconds).
class XspfReader : public PlaylistSource {
public:
    bool takes(const std::string& path, PathKind kind) const override;
    // XML that is not well-formed gives libxml2's reason with its line; no
    // network access and no external entities are ever loaded. A track with
    // neither a location nor a title is left out with a note.
    std::expected<TrackList, std::string> read(const std::string& path, ImportContext& context) const override;
};
