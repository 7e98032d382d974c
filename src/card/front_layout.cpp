#include "card/front_layout.h"

#include <algorithm>
#include <span>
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

// Why a side has more tracks, or more text, than the panels could hold
// even at the least size, one track a line; empty when none has. Checked
// first, so that a list of thousands of tracks is refused at once, never set.
std::string pastAnyFront(const document::Tape& tape, const std::vector<ListsPanel>& panels) {
    double height = 0;
    for (const ListsPanel& panel : panels) height += panel.area.height;
    const std::string where = panels.size() == 1 ? std::string(panels.front().name) : "lists panels";
    const double most = height / (kLeastTrackSize * kLeastLinePitchShare);
    const std::string least = " even in " + pointSize(kLeastTrackSize) + " type";
    const std::string holds = ", more than the " + where + " holds" + least;
    if (tape.group && tape.group->size() > kMostHeadingBytes) {
        return "the group name is longer than " + std::to_string(kMostHeadingBytes) + " bytes" + holds;
    }
    for (int side = 0; side < kSides; ++side) {
        const std::string name = "side " + std::string(kSideNames[side]);
        const document::TapeSide& shown = tape.sides[side];
        if (static_cast<double>(shown.tracks.size()) > most) {
            return name + " has " + std::to_string(shown.tracks.size()) + " tracks" + holds;
        }
        if (shown.title.size() > kMostHeadingBytes) {
            return name + "'s title is longer than " + std::to_string(kMostHeadingBytes) + " bytes" + holds;
        }
        std::size_t bytes = 0;
        for (const document::TapeTrack& track : shown.tracks) bytes += track.text.size();
        if (bytes > kMostTrackListBytes) {
            return name + "'s tracks are longer than " + std::to_string(kMostTrackListBytes) + " bytes of text" + holds;
        }
    }
    return {};
}

// Gaps between the pieces of the front, in points.
constexpr double kBlockGap = 4.0;  // below the group name
constexpr double kTitleGap = 2.0;  // below a side title
// A cover without the lists sets its headline larger.
constexpr double kCoverGroupSize = 24.0;
constexpr double kCoverTitleSize = 12.0;

// Lays out the lists with headings set as lines says, over the first
// `taken` of panels: group, titles, then the track lists at one size for both sides.
Front setLists(const document::Tape& tape, const std::vector<ListsPanel>& panels, std::size_t taken, bool withGroup,
               const TypesetMemo& type, HeadingLines lines) {
    Front layout;
    const auto heading = [&](const std::string& text, double largest, double width) {
        const Heading set = fitHeading(type, text, true, largest, width, lines);
        layout.wrappedHeading = layout.wrappedHeading || set.box.lines > 1;
        layout.farShrunkHeading = layout.farShrunkHeading || set.size < largest * kLeastOneLineShare;
        return set;
    };
    const Area& front = panels.front().area;
    double y = front.top;
    if (withGroup && tape.group) {
        const Heading group = heading(*tape.group, kGroupSize, front.width);
        if (group.size < kGroupSize) layout.shrunk.push_back("group " + pointSize(group.size));
        layout.texts.push_back({group.box, front.left + (front.width - group.box.width) / 2, y});
        y += group.box.height + kBlockGap;
    }
    const double columnWidth = (front.width - kColumnGap) / 2;
    // Each side's column on every panel taken, the first starting below the headings.
    std::vector<Area> columns[kSides];
    double listTop = y;
    for (int side = 0; side < kSides; ++side) {
        for (std::size_t p = 0; p < taken; ++p) {
            const Area& area = panels[p].area;
            const double top = p == 0 ? y : area.top;
            columns[side].push_back({area.left + side * (columnWidth + kColumnGap), top, columnWidth, area.bottom() - top});
        }
        if (tape.sides[side].title.empty()) continue;
        const Heading title = heading(tape.sides[side].title, kSideTitleSize, columnWidth);
        if (title.size < kSideTitleSize) {
            layout.shrunk.push_back("side " + std::string(kSideNames[side]) + " title " + pointSize(title.size));
        }
        layout.texts.push_back({title.box, columns[side].front().left, y});
        listTop = std::max(listTop, y + title.box.height + kTitleGap);
    }

    // The largest size at which both lists fit; the lists only grow as the
    // type does, so the sizes are searched by halves.
    const int steps = static_cast<int>((kTrackSize - kLeastTrackSize) / kTrackSizeStep + 0.5);
    auto trySize = [&](int step, TrackList (&lists)[kSides]) {
        const double size = kTrackSize - step * kTrackSizeStep;
        bool fits = true;
        for (int side = 0; side < kSides; ++side) {
            lists[side] = flowTracks(type, tape.sides[side], size, columns[side], listTop);
            fits = fits && lists[side].over <= 1e-6;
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
                layout.over.push_back(std::max(0.0, least[side].over));
                if (least[side].over <= 1e-6) continue;
                error += error.empty() ? "side " : "; side ";
                error += std::string(kSideNames[side]) + " needs " + inches(least[side].over) + " more on the " +
                         std::string(panels[taken - 1].name);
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
        layout.panelsUsed = std::max(layout.panelsUsed, list.columnsUsed);
    }
    layout.trackSize = kTrackSize - step * kTrackSizeStep;
    return layout;
}

// The lists over the first `taken` panels, headings on one line or on two,
// whichever gives the track lists the larger size.
Front listsOver(const document::Tape& tape, const std::vector<ListsPanel>& panels, std::size_t taken, bool withGroup,
                const TypesetMemo& type) {
    Front chosen = setLists(tape, panels, taken, withGroup, type, HeadingLines::one);
    if (chosen.farShrunkHeading) {
        Front wrapped = setLists(tape, panels, taken, withGroup, type, HeadingLines::twoAtMost);
        if (wrapped.wrappedHeading && wrapped.error.empty() &&
            (!chosen.error.empty() || wrapped.trackSize >= chosen.trackSize)) {
            chosen = std::move(wrapped);
        }
    }
    return chosen;
}

}  // namespace

Front layOutLists(const document::Tape& tape, const std::vector<ListsPanel>& panels, bool withGroup,
                  const TypesetMemo& type) {
    if (panels.empty()) return {};
    if (std::string error = pastAnyFront(tape, panels); !error.empty()) {
        Front refused;
        refused.error = std::move(error);
        return refused;
    }
    // One panel while the lists fit it at any size; the further panels only then.
    Front first = listsOver(tape, panels, 1, withGroup, type);
    if (first.error.empty() || panels.size() == 1) return first;
    return listsOver(tape, panels, panels.size(), withGroup, type);
}

Front layOutCover(const document::Tape& tape, const Area& area, const TypesetMemo& type) {
    Front layout;
    // Headings past what any panel shows are refused before they are set, as with the lists.
    const std::string least = " even in " + pointSize(kLeastTitleSize) + " type";
    if (tape.group && tape.group->size() > kMostHeadingBytes) {
        layout.error = "the group name is longer than " + std::to_string(kMostHeadingBytes) +
                       " bytes, more than the front holds" + least;
        return layout;
    }
    for (int side = 0; side < kSides; ++side) {
        if (tape.sides[side].title.size() <= kMostHeadingBytes) continue;
        layout.error = "side " + std::string(kSideNames[side]) + "'s title is longer than " +
                       std::to_string(kMostHeadingBytes) + " bytes, more than the front holds" + least;
        return layout;
    }
    std::vector<Heading> lines;
    std::vector<double> gaps;
    if (tape.group && !tape.group->empty()) {
        const Heading group = fitHeading(type, *tape.group, true, kCoverGroupSize, area.width, HeadingLines::twoAtMost);
        if (group.size < kCoverGroupSize) layout.shrunk.push_back("group " + pointSize(group.size));
        lines.push_back(group);
        gaps.push_back(kBlockGap * 2);
    }
    for (int side = 0; side < kSides; ++side) {
        const std::string& title = tape.sides[side].title;
        if (title.empty()) continue;
        // Without a group, the first title is the headline.
        const bool headline = lines.empty();
        const double size = headline ? kCoverGroupSize : kCoverTitleSize;
        const Heading set = fitHeading(type, title, headline, size, area.width, HeadingLines::twoAtMost);
        if (set.size < size) {
            layout.shrunk.push_back("side " + std::string(kSideNames[side]) + " title " + pointSize(set.size));
        }
        lines.push_back(set);
        gaps.push_back(kTitleGap * 2);
    }
    if (lines.empty()) return layout;
    double height = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) height += lines[i].box.height + (i + 1 < lines.size() ? gaps[i] : 0);
    if (height > area.height + 1e-6) {
        layout.error = "the headline does not fit the front even in " + pointSize(kLeastTitleSize) + " type";
        return layout;
    }
    double y = area.top + (area.height - height) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextBox& box = lines[i].box;
        const double left = box.lines > 1 ? area.left : area.left + (area.width - box.width) / 2;
        layout.texts.push_back({box, left, y});
        y += box.height + gaps[i];
    }
    return layout;
}

}  // namespace card
