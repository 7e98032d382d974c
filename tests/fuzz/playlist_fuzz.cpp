// Fuzz target: reads the input as an M3U, M3U8, PLS or XSPF playlist (the
// first byte chooses), its audio files served from a table, and checks what
// any playlist must give: every track named, every side file line one line
// of text that is never a directive and whose length cassfold reads back as
// written, and splits of the tracks' lengths, in order and to fit, that put
// every track on exactly one side with the sides' seconds adding up.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "import/m3u_reader.h"
#include "import/pls_reader.h"
#include "import/side_file_text.h"
#include "import/side_split.h"
#include "import/xspf_reader.h"
#include "input/track_time.h"
#include "support/import_fakes.h"

namespace {

constexpr const char* kNames[] = {"lists/mix.m3u", "lists/mix.m3u8", "lists/mix.pls", "lists/mix.xspf"};
constexpr std::size_t kFormats = sizeof kNames / sizeof kNames[0];
// A C60 side, for the splits with a limit.
constexpr long kSideSeconds = 1800;

void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "playlist reading broke a rule: %s\n", what);
    std::abort();
}

void checkSplit(const std::vector<long>& seconds, SplitMode mode, std::optional<long> side) {
    const SideSplit split = splitSides(seconds, mode, side);
    std::vector<int> seen(seconds.size(), 0);
    long sumA = 0;
    long sumB = 0;
    for (const std::size_t i : split.sideA) {
        expect(i < seconds.size(), "a side names a track that is not there");
        ++seen[i];
        sumA += seconds[i] > 0 ? seconds[i] : 0;
    }
    for (const std::size_t i : split.sideB) {
        expect(i < seconds.size(), "a side names a track that is not there");
        ++seen[i];
        sumB += seconds[i] > 0 ? seconds[i] : 0;
    }
    for (const int count : seen) expect(count == 1, "a track is not on exactly one side");
    expect(sumA == split.secondsA && sumB == split.secondsB, "the sides' seconds do not add up");
    expect(split.neededSeconds == std::max(sumA, sumB), "the needed side length is not the longer side");
    if (side && split.status == SplitStatus::fits) expect(sumA <= *side && sumB <= *side, "a fitting side runs over");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string name = kNames[data[0] % kFormats];
    MemoryFileSystem files;
    files.add(name, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    TableAudioTagReader audio;
    audio.add("lists/a.flac", audioTrack("Tagged\nTitle", "Band", 200));
    audio.addBroken("lists/b.mp3", "not a valid mp3 file");
    ScriptedErrorCapture capture;
    ImportContext context{files, audio, capture, {}};

    const M3uReader m3u;
    const PlsReader pls;
    const XspfReader xspf;
    const PlaylistSource* const readers[] = {&m3u, &m3u, &pls, &xspf};
    const Expected<TrackList> list = readers[data[0] % kFormats]->read(name, context);
    if (!list) {
        expect(!list.error().empty(), "a failure without a reason");
        return 0;
    }
    std::vector<long> seconds;
    for (const ImportedTrack& track : list->tracks) {
        expect(!track.title.empty() || !track.artist.empty(), "a track without a name");
        const std::string line = trackLine(track, "Band");
        expect(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos, "a line break in a line");
        expect(!isDirectiveLine(line), "a track line that cassfold takes as a directive");
        if (track.seconds) {
            const std::optional<TrackTime> time = parseTrackTime(line);
            expect(time && time->time.seconds() == *track.seconds, "a length that does not read back");
        }
        seconds.push_back(track.seconds.value_or(0));
    }
    if (seconds.size() <= 200) {
        for (const SplitMode mode : {SplitMode::order, SplitMode::fit}) {
            checkSplit(seconds, mode, std::nullopt);
            checkSplit(seconds, mode, kSideSeconds);
        }
    }
    return 0;
}
