#include "import/source_import.h"

#include <memory>

#include "import/audio_folder_reader.h"
#include "import/cue_reader.h"
#include "import/m3u_reader.h"
#include "import/pls_reader.h"
#include "import/side_file_line.h"
#include "import/xspf_reader.h"
#include "tape/duration.h"

namespace {

// Drops the lengths no track line can carry (an audio file or CUE sheet of
// ten hours or more), with a note each, so that the split counts what
// cassfold will read back.
void dropOverlongLengths(const std::string& source, TrackList& list, ImportContext& context) {
    for (ImportedTrack& track : list.tracks) {
        if (!track.seconds || *track.seconds <= kLongestTrackSeconds) continue;
        context.notes.push_back(source + ": " + (track.title.empty() ? track.artist : track.title) + ": " +
                                formatDuration(Duration::ofSeconds(*track.seconds)) + " is longer than a track line holds (" +
                                formatDuration(Duration::ofSeconds(kLongestTrackSeconds)) + "), kept without a length");
        track.seconds.reset();
    }
}

}  // namespace

ImportedSources importSources(const std::vector<std::string>& sources, ImportContext& context) {
    // Another format is one more reader here; the folder reader takes whatever is left.
    const M3uReader m3u;
    const PlsReader pls;
    const XspfReader xspf;
    const CueReader cue;
    const AudioFolderReader audio;
    const PlaylistSource* const readers[] = {&m3u, &pls, &xspf, &cue, &audio};

    ImportedSources imported;
    for (const std::string& source : sources) {
        const PathKind kind = context.files.kind(source);
        if (kind == PathKind::missing) {
            imported.failures.push_back({source, context.files.describe(source)});
            continue;
        }
        for (const PlaylistSource* reader : readers) {
            if (!reader->takes(source, kind)) continue;
            std::expected<TrackList, std::string> list = reader->read(source, context);
            if (list) {
                dropOverlongLengths(source, *list, context);
                imported.lists.push_back(std::move(*list));
            } else {
                imported.failures.push_back({source, list.error()});
            }
            break;
        }
    }
    return imported;
}
