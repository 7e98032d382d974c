// Fuzz target: imports the input as a CUE sheet over audio files served from
// a table, and checks what any sheet must give: a reason for every failure;
// every track named, on one line, with a length that is no more than a
// track line carries. The sheet is read the way cassfold-import reads it: a
// sheet may rightly say a track spans more than a track line holds (INDEX
// times far apart); the import keeps such a track without its length, with a
// note, and that is what a track list must hold.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "import/source_import.h"
#include "import/side_file_line.h"
#include "support/fakes.h"
#include "support/import_fakes.h"

namespace {

constexpr const char* kSheet = "discs/album.cue";
// The audio files a sheet may name, and their lengths in seconds.
constexpr int kWholeSeconds = 3600;
constexpr int kShortSeconds = 61;

void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "CUE sheet reading broke a rule: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryFileSystem files;
    files.add(kSheet, std::string(reinterpret_cast<const char*>(data), size));
    TableAudioTagReader audio;
    audio.add("discs/album.flac", audioTrack("Whole", "Band", kWholeSeconds));
    audio.add("discs/short.wav", audioTrack("", "", kShortSeconds));
    audio.addBroken("discs/broken.mp3", "not a valid mp3 file");
    ScriptedErrorCapture capture;
    ImportContext context{files, audio, capture, {}};

    const ImportedSources imported = importSources({kSheet}, context);
    expect(imported.lists.size() + imported.failures.size() == 1, "a sheet neither read nor refused");
    if (imported.lists.empty()) {
        expect(!imported.failures.front().reason.empty(), "a failure without a reason");
        return 0;
    }
    const TrackList* const list = &imported.lists.front();
    expect(list->name.find('\n') == std::string::npos, "a list name of more than one line");
    for (const ImportedTrack& track : list->tracks) {
        expect(!track.title.empty() || !track.artist.empty(), "a track without a name");
        for (const std::string* text : {&track.title, &track.artist, &track.album}) {
            expect(text->find('\n') == std::string::npos && text->find('\r') == std::string::npos,
                   "a track's words of more than one line");
        }
        if (!track.seconds) continue;
        expect(*track.seconds >= 0 && *track.seconds <= kLongestTrackSeconds, "a length no track line carries");
    }
    return 0;
}
