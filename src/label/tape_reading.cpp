/*
 * Reads up to two side files into one tape. Each file is streamed as Unicode text through a walk
 * that tags every line with its side and shares one group value across files. Lines are first
 * gathered whole per side, and only when all files are read are the times split off, so that a
 * side is judged on its complete list.
 */
#include "label/tape_reading.h"

#include <string_view>
#include <vector>

#include "tape/side_file_stream.h"
#include "label/side_file_walk.h"
#include "tape/track_time.h"
#include "label/label_sheet.h"

namespace {

// Every line of one side as read: the title, then the track lines.
struct SideLines {
    std::string title;
    std::vector<std::string> tracks;
};

// The tracks of lines, times split off by the half rule, trailing empty lines left out.
std::vector<document::TapeTrack> tracksOf(std::vector<std::string> lines) {
    while (!lines.empty() && isBlankLine(lines.back())) lines.pop_back();
    // These views borrow from the strings in lines, so the trimming comes first and the vector
    // must stay unchanged while they are in use.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    const SideTimes times = readSideTimes(views);
    std::vector<document::TapeTrack> tracks;
    for (const Track& track : times.tracks) {
        document::TapeTrack shown{std::string(track.name), std::nullopt};
        // A track without a time keeps an empty optional, which stays distinct from a time of zero
        // seconds.
        if (track.time) shown.seconds = track.time->seconds();
        tracks.push_back(std::move(shown));
    }
    return tracks;
}

}  // namespace

std::expected<document::Tape, std::string> readTape(std::span<const std::string> names, Charset charset, SideFileSource& files) {
    document::Tape tape;
    tape.name = names.empty() ? std::string() : names.front();
    SideLines sides[kSideCount];
    String group(kNoGroup);
    std::int16_t side = kSideA;
    for (std::size_t i = 0; i < names.size() && side < kSideCount; ++i) {
        OpenedSideFile opened = files.open(names[i]);
        if (!opened) return std::unexpected("cannot open side file " + names[i] + ": " + opened.error());
        SideFileStream stream(std::move(*opened), charset, TextForm::unicode);
        SideFileWalk walk(stream, side, group);
        SideLine line;
        while (walk.next(line)) {
            SideLines& lines = sides[line.side];
            if (line.title) {
                lines.title = line.text.chars();
            } else {
                lines.tracks.emplace_back(line.text.chars());
            }
        }
        // Checked once the walk has ended, so a file that broke off part-way fails the whole read
        // instead of yielding a shortened side.
        if (!stream.readError().empty()) return std::unexpected(names[i] + ": read error: " + stream.readError());
        // After a switch the loop ends, and a second name is never opened.
        side = walk.end() == SideFileEnd::switchedToSideB ? kSideCount : static_cast<std::int16_t>(side + 1);
    }
    if (!group.equals(kNoGroup)) tape.group = group.chars();
    for (int s = 0; s < kSideCount; ++s) {
        tape.sides[s].title = sides[s].title;
        tape.sides[s].tracks = tracksOf(std::move(sides[s].tracks));
    }
    return tape;
}
