#include "import/source_import.h"

#include <memory>

#include "import/audio_folder_reader.h"
#include "import/cue_reader.h"
#include "import/m3u_reader.h"
#include "import/pls_reader.h"
#include "import/xspf_reader.h"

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
            Expected<TrackList> list = reader->read(source, context);
            if (list) {
                imported.lists.push_back(std::move(*list));
            } else {
                imported.failures.push_back({source, list.error()});
            }
            break;
        }
    }
    return imported;
}
