// Fuzz target: reads the input as an M3U, M3U8, PLS or XSPF playlist (the
// first byte chooses), its audio files served from a table, and checks what
// any playlist must give: every track named; a side file of its tracks that
// cassfold's own reader, as the label (PC437) and as the card (UTF-8) read
// it, gives back line for line: the title and group as written, one line
// per track (never a directive, never split), each with the track's length
// and the name written before it; and splits of the tracks' lengths, in
// order and to fit, that put every track on exactly one side with the
// sides' seconds adding up.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "import/m3u_reader.h"
#include "import/pls_reader.h"
#include "import/side_file_line.h"
#include "import/side_file_text.h"
#include "import/side_split.h"
#include "import/xspf_reader.h"
#include "tape/tape_reader.h"
#include "tape/track_time.h"
#include "label/label_spelling.h"
#include "support/fakes.h"
#include "support/import_fakes.h"

namespace {

constexpr const char* kNames[] = {"lists/mix.m3u", "lists/mix.m3u8", "lists/mix.pls", "lists/mix.xspf"};
constexpr std::size_t kFormats = sizeof kNames / sizeof kNames[0];
// A C60 side, for the splits with a limit.
constexpr long kSideSeconds = 1800;
constexpr const char* kGroup = "Band";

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

// A side file as cassfold reads it: its group, title and track lines.
struct ReadSide {
    std::string group;
    std::string title;
    std::vector<std::string> tracks;
};

// The side file read once, as the card has it (UTF-8) and as the label spells it (PC437).
struct ReadBothWays {
    ReadSide card;
    ReadSide label;
};

ReadBothWays readSide(const std::string& text) {
    MemoryByteSource source(text);
    document::Tape tape;
    const SideFileReading reading = readSideFile(source, Charset::automatic, kTapeSideA, tape);
    expect(reading.end == SideFileEnd::oneSide, "a track line that switches sides");
    const document::TapeSide& side = tape.sides[kTapeSideA];
    ReadBothWays read;
    read.card.group = tape.group.value_or("");
    read.card.title = side.title;
    for (const document::TapeTrack& track : side.tracks) read.card.tracks.push_back(track.written);
    // The file's last line feed leaves an empty last line.
    if (!read.card.tracks.empty() && read.card.tracks.back().empty()) read.card.tracks.pop_back();
    LabelSpeller speller;
    read.label.group = speller.spelled(read.card.group);
    read.label.title = speller.spelled(read.card.title);
    for (const std::string& track : read.card.tracks) read.label.tracks.push_back(speller.spelled(track));
    return read;
}

// Checks the side file of tracks against what cassfold reads from it.
void checkSideFile(const TrackList& list) {
    const std::string text = sideFileText(SideContent{list.name, list.tracks}, kGroup);
    const std::string writtenTitle = text.substr(0, text.find('\n'));
    const ReadBothWays read = readSide(text);
    const ReadSide& label = read.label;
    const ReadSide& card = read.card;
    expect(card.title == writtenTitle, "a title that does not read back");
    expect(card.group == kGroup && label.group == kGroup, "a group that does not read back");
    expect(label.tracks.size() == list.tracks.size() && card.tracks.size() == list.tracks.size(),
           "a track that is not one line of its own");
    for (std::size_t i = 0; i < list.tracks.size(); ++i) {
        const std::optional<int> seconds = list.tracks[i].seconds;
        const bool timed = seconds && *seconds <= kLongestTrackSeconds;
        const std::optional<TrackTime> labelTime = parseTrackTime(label.tracks[i]);
        const std::optional<TrackTime> cardTime = parseTrackTime(card.tracks[i]);
        expect(labelTime.has_value() == timed && cardTime.has_value() == timed, "a time that is or is not there");
        if (!timed) continue;
        expect(labelTime->time.seconds() == *seconds && cardTime->time.seconds() == *seconds,
               "a length that does not read back");
        const std::string& line = card.tracks[i];
        const std::size_t timeLength = formatDuration(cardTime->time).size() + 1;
        expect(cardTime->name == std::string_view(line).substr(0, line.size() - timeLength),
               "a name that does not read back");
    }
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
    const std::expected<TrackList, std::string> list = readers[data[0] % kFormats]->read(name, context);
    if (!list) {
        expect(!list.error().empty(), "a failure without a reason");
        return 0;
    }
    std::vector<long> seconds;
    for (const ImportedTrack& track : list->tracks) {
        expect(!track.title.empty() || !track.artist.empty(), "a track without a name");
        seconds.push_back(track.seconds.value_or(0));
    }
    checkSideFile(*list);
    if (seconds.size() <= 200) {
        for (const SplitMode mode : {SplitMode::order, SplitMode::fit}) {
            checkSplit(seconds, mode, std::nullopt);
            checkSplit(seconds, mode, kSideSeconds);
        }
    }
    return 0;
}
