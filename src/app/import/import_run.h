#pragma once
// One cassfold-import run: sources read, tracks shared between the sides, side files written.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/import/import_options.h"
#include "app/cli/program.h"
#include "app/cli/reporter.h"
#include "import/album_lookup.h"
#include "import/audio_tags.h"
#include "import/imported_track.h"
#include "import/side_split.h"
#include "platform/error_capture.h"
#include "platform/file_system.h"

// What a run reads and writes through.
struct ImportServices {
    FileSystem& files;
    AudioTagReader& audio;
    ErrorCapture& libraryMessages;
};

// How cassfold-import names itself in its messages.
constexpr Reporter kImportReporter("cassfold-import");

// What a run writes: the track lists in order, the prefix when -o gives
// none, the sides when they are fixed already, and a cover picture.
struct TapeToWrite {
    std::vector<TrackList> lists;
    std::string defaultPrefix;
    std::optional<SideSplit> sides;   // a release's own sides; none: shared out as the options say
    std::optional<CoverImage> cover;  // saved as PREFIX-cover.EXT, named by side A's /cover line
    std::vector<std::string> notes;   // told once the files are written, one line each
};

// Shares the tape's tracks between the sides (or checks its own sides
// against the tape) and writes the side files and the cover, all or none;
// the summary of both sides goes to err. Returns the exit status.
int writeTape(const TapeToWrite& tape, const ImportOptions& options, FileSystem& files, std::ostream& err);

// Reads the sources, shares their tracks between the sides, and writes the
// side files; each source that could not be read, each left-out entry, and
// the summary of both sides go to err. Returns the exit status.
int runImport(const ImportOptions& options, ImportServices services, std::ostream& err);
