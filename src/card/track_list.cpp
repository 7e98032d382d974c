#include "card/track_list.h"

#include <algorithm>

#include "tape/duration.h"

namespace card {

namespace {

constexpr double kTimeGap = 4.0;   // between a track's text and its time, in points
constexpr double kTotalGap = 2.0;  // above a side's total
// Track lines stand this many font heights apart: tighter than the font's
// own spacing, which leaves room for accents no track list needs.
constexpr double kTrackLeading = 0.92;
constexpr const char* kTotalLabel = "Total";
constexpr const char* kLowerBound = "\u2265 ";

}  // namespace

CardTotal totalOf(const document::TapeSide& side) {
    SideTotal sum;
    for (const document::TapeTrack& track : side.tracks) {
        if (track.seconds) {
            sum.time += Duration::ofSeconds(*track.seconds);
            ++sum.timedTracks;
        } else if (track.text.find_first_not_of(' ') != std::string::npos) {
            ++sum.untimedTracks;
        }
    }
    CardTotal total;
    total.shown = sum.hasTimes();
    total.label = kTotalLabel;
    total.time = formatDuration(sum.time);
    if (sum.isLowerBound()) {
        total.label += " (" + std::to_string(sum.untimedTracks) + " untimed)";
        total.time = kLowerBound + total.time;
    }
    return total;
}

TrackList setTracks(const TypesetMemo& type, const document::TapeSide& side, double size, const Area& column,
                    double top) {
    TrackList list;
    const CardTotal total = totalOf(side);
    double timeWidth = 0;
    std::vector<TextBox> times(side.tracks.size());
    TextBox totalTime;
    if (total.shown) {
        for (std::size_t i = 0; i < side.tracks.size(); ++i) {
            if (!side.tracks[i].seconds) continue;
            times[i] = type.set(formatDuration(Duration::ofSeconds(*side.tracks[i].seconds)), {size});
            timeWidth = std::max(timeWidth, times[i].width);
        }
        totalTime = type.set(total.time, {size, true});
        timeWidth = std::max(timeWidth, totalTime.width);
    }
    const double textWidth = total.shown ? column.width - timeWidth - kTimeGap : column.width;
    // One layout holds the side's tracks, one paragraph each, so wrapped and
    // following lines share one tight leading.
    std::string lines;
    for (std::size_t i = 0; i < side.tracks.size(); ++i) lines += (i == 0 ? "" : "\n") + side.tracks[i].text;
    double y = top;
    if (!side.tracks.empty()) {
        const TextBox text = type.set(lines, {size, false, textWidth, size, false, kTrackLeading});
        const std::vector<double> baselines = paragraphBaselines(text);
        // The time stands on the first line of its track, flush right, on its baseline.
        for (std::size_t i = 0; i < side.tracks.size() && i < baselines.size(); ++i) {
            if (!times[i].layout) continue;
            list.texts.push_back({times[i], column.right() - times[i].width, top + baselines[i] - times[i].baseline});
        }
        list.texts.push_back({text, column.left, y});
        y += text.height;
    }
    if (total.shown) {
        y += kTotalGap;
        TextBox label = type.set(total.label, {size, true, textWidth});
        list.texts.push_back({label, column.left, y});
        list.texts.push_back({totalTime, column.right() - totalTime.width, y});
        y += std::max(label.height, totalTime.height);
    }
    list.bottom = y;
    return list;
}

}  // namespace card
