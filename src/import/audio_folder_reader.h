#pragma once
// Audio files and folders of them read as tracks through their tags.

#include <expected>
#include <string>

#include "import/playlist_source.h"

// Audio files, alone or as folders of them, read with the tag reader. A
// folder's files (its subfolders' too, hidden names left out) are taken in
// disc and track-number order, then by their path; files that are not audio
// are skipped and counted in a note.
class AudioFolderReader : public PlaylistSource {
public:
    // Takes every folder and every file: it is the reader of last resort.
    bool takes(const std::string& path, PathKind kind) const override;
    // The list is named by the album its tracks share, else by the folder's or
    // file's name, and gets the album artist they share. A file that is not
    // audio, or a folder without any, cannot be read; a broken audio file in a
    // folder is left out with a note.
    std::expected<TrackList, std::string> read(const std::string& path, ImportContext& context) const override;
};
