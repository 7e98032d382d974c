// Fuzz target: reads the input as a side file, for side A and then for side
// B, in the character set and in reads of a size the input chooses, and
// checks what any side file must give: no body row longer than 36
// characters, a row count of at most 41, the same sheet however the bytes
// are split into reads, with or without a read error after the last byte,
// and side times that add up: names taken from their lines, a total that is
// the sum of the track times, each time read back from its own spelling.

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "label/tape_on_label.h"
#include "support/fakes.h"
#include "tape/tape_reader.h"
#include "tape/track_time.h"

namespace {

constexpr std::uint16_t kLongestBodyRow = kHardBreakWidth;
constexpr std::int16_t kMostRows = kRowsPerSide + 1;
// Reads of the whole block, as from a file, and of a few bytes, as from a pipe.
constexpr std::size_t kWholeBlock = 4096;
constexpr std::size_t kChunkSizes[] = {kWholeBlock, 1, 2, 3, 7, 64, 511};
constexpr Charset kCharsets[] = {Charset::automatic, Charset::utf8, Charset::cp437, Charset::latin1, Charset::cp1252};
// In the input's choice byte: bits 0-2 the read size, bits 3-4 the character
// set, bit 7 a read error after the last byte.
constexpr std::uint8_t kChunkBits = 0x07;
constexpr int kCharsetShift = 3;
constexpr std::uint8_t kReadErrorBit = 0x80;

void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "side file reading broke a rule: %s\n", what);
    std::abort();
}

// The sheet that bytes give as side A and then as side B.
Label readBothSides(const std::string& bytes, Charset charset, std::size_t chunk, int readError) {
    Label label;
    FakeConsole console;
    for (const std::int16_t side : {kSideA, kSideB}) {
        MemoryByteSource source(bytes, chunk, readError);
        document::Tape tape;
        const SideFileReading reading = readSideFile(source, charset, side, tape);
        putOnLabel(tape, side, reading, label, console);
        expect(reading.readError.empty() || reading.readError == std::strerror(readError),
               "a read error other than the one made");
    }
    return label;
}

bool sameSheet(const Label& a, const Label& b) {
    if (a.rowCount != b.rowCount || !a.groupName.equals(b.groupName.chars())) return false;
    for (std::size_t i = 0; i < a.sideRows.size(); ++i) {
        if (!a.sideRows[i].equals(b.sideRows[i].chars())) return false;
    }
    for (std::size_t side = 0; side < a.trackLines.size(); ++side) {
        if (a.trackLines[side].size() != b.trackLines[side].size()) return false;
        for (std::size_t i = 0; i < a.trackLines[side].size(); ++i) {
            if (!a.trackLines[side][i].equals(b.trackLines[side][i].chars())) return false;
        }
    }
    return true;
}

// The times of one side's track lines must add up and read back.
void checkSideTimes(const std::vector<String>& lines) {
    std::vector<std::string_view> views;
    for (const String& line : lines) views.emplace_back(line.chars(), line.length());
    const SideTimes side = readSideTimes(views);
    expect(side.tracks.size() == views.size(), "not one track for each line");
    expect(side.total.timedTracks + side.total.untimedTracks <= static_cast<int>(views.size()),
           "more tracks counted than lines");
    Duration sum;
    int timed = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const Track& track = side.tracks[i];
        expect(views[i].starts_with(track.name), "a name that is not the start of its line");
        if (!track.time) continue;
        ++timed;
        sum += *track.time;
        const std::optional<TrackTime> again = parseTrackTime(std::string(track.name) + " " + formatDuration(*track.time));
        expect(again && again->time == *track.time, "a time that does not read back from its own spelling");
    }
    expect(timed == side.total.timedTracks, "timed tracks miscounted");
    expect(sum == side.total.time, "a total that is not the sum of the times");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The last byte chooses how the rest is read, so a side file as a seed is read nearly whole.
    const std::uint8_t choice = data[size - 1];
    const std::size_t chunk = kChunkSizes[(choice & kChunkBits) % std::size(kChunkSizes)];
    const Charset charset = kCharsets[(choice >> kCharsetShift) % std::size(kCharsets)];
    const int readError = (choice & kReadErrorBit) != 0 ? EIO : 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size - 1);

    const Label label = readBothSides(bytes, charset, chunk, readError);
    expect(label.rowCount <= kMostRows, "a row count above 41");
    for (const std::int16_t side : {kSideA, kSideB}) {
        for (std::int16_t row = kTitleRow + 1; row < kRowsPerSide; ++row) {
            expect(label.row(side, row).length() <= kLongestBodyRow, "a body row longer than 36 characters");
        }
        checkSideTimes(label.trackLines[static_cast<std::size_t>(side)]);
    }
    expect(sameSheet(label, readBothSides(bytes, charset, kWholeBlock, 0)),
           "the sheet depends on how the bytes were split into reads");
    return 0;
}
