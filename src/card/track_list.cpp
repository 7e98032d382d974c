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
    return flowTracks(type, side, size, {&column, 1}, top);
}

TrackList flowTracks(const TypesetMemo& type, const document::TapeSide& side, double size,
                     std::span<const Area> columns, double top) {
    TrackList list;
    if (columns.empty()) return list;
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
    // Every column is as wide as the first, so times line up from one to the next.
    const double textWidth = total.shown ? columns.front().width - timeWidth - kTimeGap : columns.front().width;
    TextBox totalLabel;
    double totalHeight = 0;
    if (total.shown) {
        totalLabel = type.set(total.label, {size, true, textWidth});
        totalHeight = kTotalGap + std::max(totalLabel.height, totalTime.height);
    }
    // One layout holds the tracks of a column, one paragraph each, so wrapped
    // and following lines share one tight leading.
    const auto setRange = [&](std::size_t first, std::size_t last) {
        std::string lines;
        for (std::size_t i = first; i < last; ++i) lines += (i == first ? "" : "\n") + side.tracks[i].text;
        return type.set(lines, {size, false, textWidth, size, false, kTrackLeading});
    };
    std::size_t next = 0;
    double y = top;
    bool totalPlaced = !total.shown;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Area& column = columns[c];
        if (c > 0) y = column.top;
        const bool lastColumn = c + 1 == columns.size();
        list.columnsUsed = static_cast<int>(c) + 1;
        if (next < side.tracks.size()) {
            std::size_t end = side.tracks.size();
            TextBox text = setRange(next, end);
            if (!lastColumn && y + text.height + totalHeight > column.bottom() + 1e-6) {
                // The tracks whose paragraphs end within the column stay; the rest run on.
                const std::vector<double> starts = paragraphBaselines(text);
                std::size_t fitting = 0;
                for (std::size_t k = 1; k <= starts.size(); ++k) {
                    const double ends = k < starts.size() ? starts[k] - starts[0] : text.height;
                    if (y + ends > column.bottom() + 1e-6) break;
                    fitting = k;
                }
                // Measured again as set alone, which the last line's leading can change.
                while (fitting > 0) {
                    text = setRange(next, next + fitting);
                    if (y + text.height <= column.bottom() + 1e-6) break;
                    --fitting;
                }
                end = next + fitting;
            }
            if (end > next) {
                const std::vector<double> baselines = paragraphBaselines(text);
                // The time stands on the first line of its track, flush right, on its baseline.
                for (std::size_t i = next; i < end && i - next < baselines.size(); ++i) {
                    if (!times[i].layout) continue;
                    list.texts.push_back(
                        {times[i], column.right() - times[i].width, y + baselines[i - next] - times[i].baseline});
                }
                list.texts.push_back({text, column.left, y});
                y += text.height;
                next = end;
            }
        }
        if (next == side.tracks.size() && !totalPlaced &&
            (lastColumn || y + totalHeight <= column.bottom() + 1e-6)) {
            y += kTotalGap;
            list.texts.push_back({totalLabel, column.left, y});
            list.texts.push_back({totalTime, column.right() - totalTime.width, y});
            y += totalHeight - kTotalGap;
            totalPlaced = true;
        }
        list.bottom = y;
        list.over = y - column.bottom();
        if (next == side.tracks.size() && totalPlaced) break;
    }
    return list;
}

}  // namespace card
