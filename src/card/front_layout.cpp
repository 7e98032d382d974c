#include "card/front_layout.h"

#include <algorithm>
#include <utility>

#include "card/heading_fit.h"
#include "card/track_list.h"

namespace card {

namespace {

// No font sets lines closer than this share of the type size, however
// tight the leading: a lower bound, so that only a list that can never fit
// is refused before it is set.
constexpr double kLeastLinePitchShare = 0.1;

// The most text a side's track list, and a heading, may have: several
// times what the tallest front shows of it even in the least type (some
// 70 lines of some 50 characters), so that only what could never fit is
// refused; setting more would take the typesetter long for nothing.
constexpr std::size_t kMostTrackListBytes = 8192;
constexpr std::size_t kMostHeadingBytes = 1024;

// Why a side has more tracks, or more text, than the front could hold even
// at the least size, one track a line; empty when none has. Checked first,
// so that a list of thousands of tracks is refused at once, never set.
std::string pastAnyFront(const document::Tape& tape, const document::CardShape& card) {
    const Area front = inside(card, document::Panel::front);
    const double most = front.height / (kLeastTrackSize * kLeastLinePitchShare);
    const std::string least = " even in " + pointSize(kLeastTrackSize) + " type";
    if (tape.group && tape.group->size() > kMostHeadingBytes) {
        return "the group name is longer than " + std::to_string(kMostHeadingBytes) + " bytes, more than the front holds" + least;
    }
    for (int side = 0; side < kSides; ++side) {
        const std::string name = "side " + std::string(kSideNames[side]);
        const document::TapeSide& shown = tape.sides[side];
        if (static_cast<double>(shown.tracks.size()) > most) {
            return name + " has " + std::to_string(shown.tracks.size()) + " tracks, more than the front holds" + least;
        }
        if (shown.title.size() > kMostHeadingBytes) {
            return name + "'s title is longer than " + std::to_string(kMostHeadingBytes) + " bytes, more than the front holds" + least;
        }
        std::size_t bytes = 0;
        for (const document::TapeTrack& track : shown.tracks) bytes += track.text.size();
        if (bytes > kMostTrackListBytes) {
            return name + "'s tracks are longer than " + std::to_string(kMostTrackListBytes) +
                   " bytes of text, more than the front holds" + least;
        }
    }
    return {};
}

// Gaps between the pieces of the front, in points.
constexpr double kBlockGap = 4.0;  // below the group name
constexpr double kTitleGap = 2.0;  // below a side title

// Lays out the front with headings set as lines says: group, titles, then
// the track lists at one size for both sides.
Front setFront(const document::Tape& tape, const document::CardShape& card, const TypesetMemo& type,
               HeadingLines lines) {
    Front layout;
    const auto heading = [&](const std::string& text, double largest, double width) {
        const Heading set = fitHeading(type, text, true, largest, width, lines);
        layout.wrappedHeading = layout.wrappedHeading || set.box.lines > 1;
        layout.farShrunkHeading = layout.farShrunkHeading || set.size < largest * kLeastOneLineShare;
        return set;
    };
    const Area front = inside(card, document::Panel::front);
    double y = front.top;
    if (tape.group) {
        const Heading group = heading(*tape.group, kGroupSize, front.width);
        if (group.size < kGroupSize) layout.shrunk.push_back("group " + pointSize(group.size));
        layout.texts.push_back({group.box, front.left + (front.width - group.box.width) / 2, y});
        y += group.box.height + kBlockGap;
    }
    const double columnWidth = (front.width - kColumnGap) / 2;
    Area columns[kSides];
    double listTops[kSides];
    for (int side = 0; side < kSides; ++side) {
        columns[side] = {front.left + side * (columnWidth + kColumnGap), y, columnWidth, front.bottom() - y};
        listTops[side] = y;
        if (tape.sides[side].title.empty()) continue;
        const Heading title = heading(tape.sides[side].title, kSideTitleSize, columnWidth);
        if (title.size < kSideTitleSize) {
            layout.shrunk.push_back("side " + std::string(kSideNames[side]) + " title " + pointSize(title.size));
        }
        layout.texts.push_back({title.box, columns[side].left, y});
        listTops[side] = y + title.box.height + kTitleGap;
    }

    // Both lists start on one line, below the taller title.
    const double listTop = std::max(listTops[0], listTops[1]);
    for (double& sideTop : listTops) sideTop = listTop;

    // The largest size at which both lists fit; the lists only grow as the
    // type does, so the sizes are searched by halves.
    const int steps = static_cast<int>((kTrackSize - kLeastTrackSize) / kTrackSizeStep + 0.5);
    auto trySize = [&](int step, TrackList (&lists)[kSides]) {
        const double size = kTrackSize - step * kTrackSizeStep;
        bool fits = true;
        for (int side = 0; side < kSides; ++side) {
            lists[side] = setTracks(type, tape.sides[side], size, columns[side], listTops[side]);
            fits = fits && lists[side].bottom <= front.bottom() + 1e-6;
        }
        return fits;
    };
    TrackList lists[kSides];
    int step = 0;
    if (!trySize(0, lists)) {
        TrackList least[kSides];
        if (!trySize(steps, least)) {
            std::string error;
            for (int side = 0; side < kSides; ++side) {
                const double over = least[side].bottom - front.bottom();
                if (over <= 1e-6) continue;
                error += error.empty() ? "side " : "; side ";
                error += std::string(kSideNames[side]) + " is " + inches(over) + " too long for the front";
            }
            layout.error = error + " even in " + pointSize(kLeastTrackSize) + " type";
            return layout;
        }
        int fitting = steps;  // fits
        int failing = 0;      // does not
        while (fitting - failing > 1) {
            const int middle = (fitting + failing) / 2;
            TrackList tried[kSides];
            (trySize(middle, tried) ? fitting : failing) = middle;
        }
        step = fitting;
        trySize(step, lists);
        layout.shrunk.push_back("tracks " + pointSize(kTrackSize - step * kTrackSizeStep));
    }
    for (TrackList& list : lists) {
        layout.texts.insert(layout.texts.end(), list.texts.begin(), list.texts.end());
    }
    layout.trackSize = kTrackSize - step * kTrackSizeStep;
    return layout;
}

}  // namespace

Front layOutFront(const document::Tape& tape, const document::CardShape& card, const TypesetMemo& type) {
    if (std::string error = pastAnyFront(tape, card); !error.empty()) return Front{std::move(error), {}, {}, 0, false, false};
    Front chosen = setFront(tape, card, type, HeadingLines::one);
    if (chosen.farShrunkHeading) {
        Front wrapped = setFront(tape, card, type, HeadingLines::twoAtMost);
        if (wrapped.wrappedHeading && wrapped.error.empty() &&
            (!chosen.error.empty() || wrapped.trackSize >= chosen.trackSize)) {
            chosen = std::move(wrapped);
        }
    }
    return chosen;
}

}  // namespace card
