#pragma once
// PLS playlists read as tracks.

#include <expected>
#include <string>

#include "import/playlist_source.h"

// PLS playlists: a "[playlist]" section of FileN=, TitleN= and LengthN=
// keys (any letter case), taken in the order of N. Read as UTF-8 when valid,
// else as Latin-1.
class PlsReader : public PlaylistSource {
public:
    bool takes(const std::string& path, PathKind kind) const override;
    // A file without a [playlist] section is not a PLS playlist; an entry
    // with a title or length but no FileN is left out with a note. A length
    // of -1 means none. The list is named by the file's name.
    std::expected<TrackList, std::string> read(const std::string& path, ImportContext& context) const override;
};
