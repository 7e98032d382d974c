#pragma once
// M3U and M3U8 playlists read as tracks.

#include <expected>
#include <string>

#include "import/playlist_source.h"

// M3U and M3U8 playlists: one location a line (a path, relative to the
// playlist's folder, or a file:// URI); "#EXTINF:seconds,Artist - Title"
// describes the next location, "#PLAYLIST:" names the list, other lines
// starting with '#' are comments. An .m3u file is UTF-8 when it is valid
// UTF-8 and Latin-1 otherwise; an .m3u8 file is always UTF-8.
class M3uReader : public PlaylistSource {
public:
    bool takes(const std::string& path, PathKind kind) const override;
    // The list is named by #PLAYLIST:, else by the file's name. A length of
    // -1 or 0 means none; a fraction is rounded to the second.
    std::expected<TrackList, std::string> read(const std::string& path, ImportContext& context) const override;
};
