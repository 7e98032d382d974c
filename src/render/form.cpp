/*
 * Tracks the print position down the page as y_ and decides when a page goes to the PageBuilder.
 * Line feeds, line fitting and tabs measure against bottom(), which combines form length, bottom
 * margin and skip, and eject when it is reached or crossed; ESC ( V and ESC ( v are refused there
 * instead. The setters check margins and skip against length_, and setLength() clears both, so a
 * new length has to come before them.
 */
#include "render/form.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

double points(Units units) { return static_cast<double>(units) / kUnitsPerPoint; }

}  // namespace

// length_ copies powerOnLength_, so powerOnLength_ has to stay declared before it in the class.
Form::Form(PageBuilder& builder, const Paper& paper)
    : builder_(builder), feed_(paper.feed), powerOnLength_(std::llround(paper.length * kUnitsPerPoint)),
      length_(powerOnLength_) {}

Units Form::bottom() const {
    Units end = bottomMargin_ > 0 ? bottomMargin_ : length_;
    // An 11 inch form with a 1 inch skip ends at 10 inches, unless a bottom margin lies higher.
    if (skip_ > 0) end = std::min(end, length_ - skip_);
    return end;
}

void Form::nextPage() {
    builder_.ejectPage();
    y_ = top_;
    firstLine_ = true;
}

void Form::place(Units at) {
    if (at != y_) firstLine_ = false;
    y_ = at;
}

void Form::feed(Units distance) {
    if (distance <= 0) return;
    place(y_ + distance);
    const bool carriesOn = feed_ == PaperFeed::continuous && bottomMargin_ == 0 && skip_ == 0;
    if (carriesOn) {
        // Whole forms at once, so that a long move costs no more than a short one.
        if (y_ >= length_) {
            // At 25 inches on an 11 inch form, 2 pages go out and y_ keeps 3 inches.
            builder_.ejectPage(y_ / length_);
            y_ %= length_;
        }
        return;
    }
    if (y_ >= bottom()) nextPage();
}

void Form::reverse(Units distance) { place(std::max<Units>(0, y_ - std::max<Units>(0, distance))); }

void Form::formFeed() { nextPage(); }

void Form::fitLine(Units height) {
    // Without y_ > top_, a line taller than the page would eject a sheet and still not fit.
    if (feed_ == PaperFeed::sheet && y_ > top_ && y_ + height > bottom()) nextPage();
}

void Form::verticalTab(Units lineSpacing) {
    const std::vector<Units>& stops = tabs_[static_cast<std::size_t>(channel_)];
    Units next = -1;
    if (channel_ == 0 && increment_ > 0) {
        // The division truncates, so the stop lies strictly below: with an increment of 10, both
        // 20 and 25 give 30.
        next = ((y_ - top_) / increment_ + 1) * increment_;
    } else if (stops.empty()) {
        feed(lineSpacing);
        return;
    } else {
        const auto after = std::upper_bound(stops.begin(), stops.end(), y_ - top_);
        if (after != stops.end()) next = *after;
    }
    if (next < 0 || top_ + next >= bottom()) {
        formFeed();
        return;
    }
    place(top_ + next);
}

void Form::setLength(Units length) {
    if (length <= 0 || length > kMostFormLength) return;
    // The current line becomes the top of form; what is printed above it
    // stays on a page cut there.
    if (y_ > 0) builder_.topOfForm(points(y_));
    y_ = 0;
    firstLine_ = true;
    length_ = length;
    top_ = 0;
    bottomMargin_ = 0;
    skip_ = 0;
    builder_.setFormLength(points(length_));
}

void Form::setSkip(Units distance) {
    if (distance < 0 || distance >= length_) return;
    skip_ = distance;
}

void Form::setMargins(Units top, Units bottomMargin) {
    if (top < 0 || top >= bottomMargin || bottomMargin > length_) return;
    top_ = top;
    bottomMargin_ = bottomMargin;
    // Set directly, not through place(), so the page still counts as being on its first line.
    if (firstLine_ && y_ < top_) y_ = top_;
}

void Form::moveTo(Units fromTop) { moveBy(top_ + fromTop - y_); }

void Form::moveBy(Units distance) {
    const Units to = y_ + distance;
    if (distance < -kMostUpwardMove || to < top_ || to >= bottom()) return;
    place(to);
}

void Form::setTabs(int channel, const std::vector<Units>& stops) {
    if (channel < 0 || channel >= kVerticalTabChannels) return;
    std::vector<Units>& kept = tabs_[static_cast<std::size_t>(channel)];
    kept.clear();
    if (channel == 0) increment_ = 0;
    for (Units stop : stops) {
        // verticalTab() searches with upper_bound, which needs ascending stops: 3, 5, 4, 9 keeps
        // only 3 and 5.
        if (kept.size() == kMostVerticalTabs || stop <= 0 || (!kept.empty() && stop <= kept.back())) break;
        kept.push_back(stop);
    }
}

void Form::setTabIncrement(Units distance) {
    tabs_[0].clear();
    increment_ = std::max<Units>(0, distance);
}

void Form::selectChannel(int channel) {
    if (channel >= 0 && channel < kVerticalTabChannels) channel_ = channel;
}

void Form::reset() {
    length_ = powerOnLength_;
    builder_.setFormLength(points(length_));
    top_ = 0;
    bottomMargin_ = 0;
    skip_ = 0;
    for (std::vector<Units>& stops : tabs_) stops.clear();
    increment_ = 0;
    channel_ = 0;
}

}  // namespace render
