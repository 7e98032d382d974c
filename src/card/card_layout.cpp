#include "card/card_layout.h"

#include <algorithm>
#include <cstdio>

#include "label/duration.h"

namespace card {

namespace {

// Gaps between the pieces of a panel, in points.
constexpr double kColumnGap = 10.0;  // between the side A and side B columns
constexpr double kBlockGap = 4.0;    // below the group name
constexpr double kTitleGap = 2.0;    // below a side title
constexpr double kTimeGap = 4.0;     // between a track's text and its time
constexpr double kTotalGap = 2.0;    // above a side's total
// Track lines stand this many font heights apart: tighter than the font's
// own spacing, which leaves room for accents no track list needs.
constexpr double kTrackLeading = 0.92;
constexpr const char* kSpineSeparator = " \u00B7 ";
constexpr const char* kTotalLabel = "Total";
constexpr const char* kLowerBound = "\u2265 ";
constexpr int kSides = 2;
// The spine takes a second line only when one line does not fit at the least size.
constexpr int kMostSpineLines = 2;
// A heading on the front that would shrink below this share of its size to
// stay on one line may take this many lines instead.
constexpr double kLeastOneLineShare = 0.8;
constexpr int kMostHeadingLines = 2;
constexpr const char* kSideNames[kSides] = {"A", "B"};

// A rectangle of the card, in points.
struct Area {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double bottom() const { return top + height; }
    double right() const { return left + width; }
};

// The part of panel that text may use.
Area inside(const document::CardShape& card, document::Panel panel) {
    return {kInnerMargin, card.panelTop(panel) + kInnerMargin, card.width - 2 * kInnerMargin,
            card.panelHeight(panel) - 2 * kInnerMargin};
}

std::string pointSize(double size) {
    char text[32];
    std::snprintf(text, sizeof text, "%gpt", size);
    return text;
}

std::string inches(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fin", points / document::kPointsPerInch);
    return text;
}

// How headings may be set.
enum class HeadingLines {
    one,        // on one line, shrunk as far as that takes
    twoAtMost,  // on two lines rather than far below their size
};

// A heading set on one line at the largest size from largest down that fits
// width, else wrapped within width at the least size. With twoAtMost, a
// heading that would have to shrink below kLeastOneLineShare of largest on
// one line takes up to two lines at the largest size they fit, when that
// is larger.
struct Heading {
    TextBox box;
    double size = 0;
};
Heading fitHeading(const TypesetMemo& type, const std::string& text, bool bold, double largest, double width,
                   HeadingLines lines = HeadingLines::one) {
    Heading oneLine{{}, 0};
    for (double size = largest; size >= kLeastTitleSize && oneLine.size == 0; size -= kTitleSizeStep) {
        TextBox box = type.set(text, {size, bold});
        if (box.width <= width) oneLine = {box, size};
    }
    if (oneLine.size == 0) oneLine = {type.set(text, {kLeastTitleSize, bold, width}), kLeastTitleSize};
    if (lines == HeadingLines::one || oneLine.size >= largest * kLeastOneLineShare) return oneLine;
    for (double size = largest; size > oneLine.size; size -= kTitleSizeStep) {
        TextBox box = type.set(text, {size, bold, width});
        if (box.lines <= kMostHeadingLines) return {box, size};
    }
    return oneLine;
}

// The total of a side's times, with " (N untimed)" when some tracks have none.
struct CardTotal {
    bool shown = false;
    std::string label;
    std::string time;
};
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

// One side's track list set at size in column, from top; its texts and where it ends.
struct TrackList {
    std::vector<PlacedText> texts;
    double bottom = 0;
};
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

// The spine's one line: the group and the tape's title, which is side A's
// (side B's when A has none), as a shelf of tapes is read.
std::string spineText(const document::Tape& tape) {
    std::string text = tape.group.value_or("");
    const std::string& title = tape.sides[0].title.empty() ? tape.sides[1].title : tape.sides[0].title;
    if (!title.empty()) text = text.empty() ? title : text + kSpineSeparator + title;
    return text;
}

// The front laid out one way: its texts and what shrank, or why it does not fit.
struct Front {
    std::string error;
    std::vector<PlacedText> texts;
    std::vector<std::string> shrunk;
    double trackSize = 0;       // the size both track lists are set at
    bool wrappedHeading = false;  // a heading took more than one line
    bool farShrunkHeading = false;  // a heading shrank below kLeastOneLineShare of its size
};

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

// Lays out the front. A heading far too long for one line at its size
// takes a second line instead, as long as that costs the track lists
// nothing: they must still fit, at no smaller a size.
std::string layOutFront(const document::Tape& tape, const document::CardShape& card, const TypesetMemo& type,
                        CardLayout& layout) {
    Front chosen = setFront(tape, card, type, HeadingLines::one);
    if (chosen.farShrunkHeading) {
        Front wrapped = setFront(tape, card, type, HeadingLines::twoAtMost);
        if (wrapped.wrappedHeading && wrapped.error.empty() &&
            (!chosen.error.empty() || wrapped.trackSize >= chosen.trackSize)) {
            chosen = std::move(wrapped);
        }
    }
    if (!chosen.error.empty()) return chosen.error;
    layout.texts.insert(layout.texts.end(), chosen.texts.begin(), chosen.texts.end());
    layout.shrunk.insert(layout.shrunk.end(), chosen.shrunk.begin(), chosen.shrunk.end());
    return {};
}

// Lays out the spine's line, centred: one line at the largest size that
// fits, else two lines, else one line cut short at the least size.
std::string layOutSpine(const document::Tape& tape, const document::CardShape& card, const TypesetMemo& type,
                        CardLayout& layout) {
    const std::string text = spineText(tape);
    if (text.empty()) return {};
    const Area spine = inside(card, document::Panel::spine);
    auto place = [&](const TextBox& box, double size, double left) {
        if (size < kSpineSize) layout.shrunk.push_back("spine " + pointSize(size));
        layout.texts.push_back({box, left, spine.top + (spine.height - box.height) / 2});
    };
    for (double size = kSpineSize; size >= kLeastTitleSize; size -= kTitleSizeStep) {
        const TextBox box = type.set(text, {size, true});
        if (box.height > spine.height || box.width > spine.width) continue;
        place(box, size, spine.left + (spine.width - box.width) / 2);
        return {};
    }
    TextStyle wrapped{kSpineSize, true, spine.width};
    wrapped.centred = true;
    for (; wrapped.size >= kLeastTitleSize; wrapped.size -= kTitleSizeStep) {
        const TextBox box = type.set(text, wrapped);
        if (box.lines > kMostSpineLines || box.height > spine.height) continue;
        place(box, wrapped.size, spine.left);
        return {};
    }
    TextStyle shortened{kLeastTitleSize, true, spine.width, 0, true};
    const TextBox box = type.set(text, shortened);
    if (box.height > spine.height) {
        return "the spine is too narrow for its text even in " + pointSize(kLeastTitleSize) + " type";
    }
    layout.spineShortened = box.shortened;
    place(box, kLeastTitleSize, spine.left + (spine.width - box.width) / 2);
    return {};
}

// Lays out the back flap: each side's title over its total, in two columns.
std::string layOutBack(const document::Tape& tape, const document::CardShape& card, const TypesetMemo& type,
                       CardLayout& layout) {
    const Area back = inside(card, document::Panel::back);
    const double columnWidth = (back.width - kColumnGap) / 2;
    for (double size = kBackSize; size >= kLeastTitleSize; size -= kTitleSizeStep) {
        std::vector<PlacedText> texts;
        bool fits = true;
        for (int side = 0; side < kSides && fits; ++side) {
            const double left = back.left + side * (columnWidth + kColumnGap);
            double y = back.top;
            const document::TapeSide& shown = tape.sides[side];
            if (!shown.title.empty()) {
                TextBox title = type.set(shown.title, {size, false, columnWidth});
                texts.push_back({title, left, y});
                y += title.height;
            }
            const CardTotal total = totalOf(shown);
            if (total.shown) {
                TextBox line = type.set(total.label + " " + total.time, {size, true, columnWidth});
                texts.push_back({line, left, y});
                y += line.height;
            }
            fits = y <= back.bottom() + 1e-6;
        }
        if (!fits) continue;
        if (size < kBackSize && !texts.empty()) layout.shrunk.push_back("back " + pointSize(size));
        layout.texts.insert(layout.texts.end(), texts.begin(), texts.end());
        return {};
    }
    return "the side titles do not fit the back flap even in " + pointSize(kLeastTitleSize) + " type";
}

}  // namespace

CardFit layOutCard(const document::Tape& tape, const document::CardShape& card, const CardTypesetter& setter) {
    // Fitting sets the same text at many sizes; each layout is made once per card.
    const TypesetMemo type(setter);
    CardFit fit;
    CardLayout layout;
    for (auto part : {layOutFront, layOutSpine, layOutBack}) {
        fit.error = part(tape, card, type, layout);
        if (!fit.error.empty()) return fit;
    }
    for (const PlacedText& text : layout.texts) layout.missingGlyphs += missingGlyphs(text.box);
    fit.layout = std::move(layout);
    return fit;
}

}  // namespace card
