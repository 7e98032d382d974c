#pragma once
// The one interface every importer's reader implements, and what readers work with.

#include <expected>
#include <string>
#include <vector>

#include "import/audio_tags.h"
#include "import/imported_track.h"
#include "platform/error_capture.h"
#include "platform/file_system.h"

// What every reader works with: the files, the audio files' tags, a place
// for libraries' own messages, and the notes about parts of a source that
// were left out (each one line without the program name).
struct ImportContext {
    FileSystem& files;
    AudioTagReader& audio;
    ErrorCapture& libraryMessages;
    std::vector<std::string> notes;
};

// One kind of source: a playlist format, CUE sheets, or audio files and folders.
class PlaylistSource {
public:
    virtual ~PlaylistSource() = default;
    // Whether this reader is the one for path, going by what path names and its extension.
    virtual bool takes(const std::string& path, PathKind kind) const = 0;
    // The tracks of path; entries that cannot be used are left out with a note.
    // A source that cannot be read at all gives the reason, such as
    // "No such file or directory" or "line 3: not a PLS playlist".
    virtual std::expected<TrackList, std::string> read(const std::string& path, ImportContext& context) const = 0;
};
