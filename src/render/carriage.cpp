/*
 * Tracks the horizontal print position between two margins. Positions are absolute, while tab
 * stops and moveTo distances count from the left margin. A tab or move past the right margin is
 * ignored, not shortened; backspace stops at the left margin.
 */
#include "render/carriage.h"

#include <algorithm>

#include "render/escp.h"

namespace render {

namespace {

// Default tab stops: every eight cells.
constexpr Units kDefaultTabCells = 8;

}  // namespace

void Carriage::returnToMargin() {
    x_ = left_;
    lineStart_ = x_;
}

void Carriage::backspace(Units cell) { x_ = std::max(left_, x_ - cell); }

void Carriage::tab(Units pitchCell) {
    const Units relative = x_ - left_;
    Units stop = -1;
    // Until ESC D or ESC e sets stops, there is one every eight cells of the current pitch.
    const Units every = tabEvery_ == kPitchTabs ? kDefaultTabCells * pitchCell : tabEvery_;
    if (every > 0) {
        // Always moves on, even from a stop: with stops every 80 units, 79 goes to 80 and 80 to
        // 160.
        stop = (relative / every + 1) * every;
    } else {
        // The search needs ascending stops, which setTabStops ensures.
        const auto next = std::upper_bound(tabStops_.begin(), tabStops_.end(), relative);
        if (next != tabStops_.end()) stop = *next;
    }
    if (stop >= 0 && left_ + stop <= right_) x_ = left_ + stop;
}

void Carriage::moveTo(Units fromMargin) {
    if (left_ + fromMargin <= right_) x_ = left_ + fromMargin;
}

void Carriage::moveBy(Units distance) {
    const Units to = x_ + distance;
    if (to >= left_ && to <= right_) x_ = to;
}

bool Carriage::setLeftMargin(Units margin) {
    // Refused margins change nothing, so the line keeps a width above zero.
    if (margin >= right_) return false;
    left_ = margin;
    x_ = left_;
    lineStart_ = x_;
    return true;
}

void Carriage::setRightMargin(Units margin) {
    if (margin <= left_ || margin > kMostLineWidth) return;
    right_ = margin;
}

void Carriage::setTabStops(std::string_view columns, Units pitchCell) {
    tabEvery_ = 0;
    tabStops_.clear();
    for (char column : columns) {
        const Units stop = static_cast<unsigned char>(column) * pitchCell;
        // A NUL or a column not beyond the last one ends the list: 5, 10, 8, 20 keeps only 5 and
        // 10.
        if (column == escp::kNul || (!tabStops_.empty() && stop <= tabStops_.back())) break;
        tabStops_.push_back(stop);
    }
}

void Carriage::setTabIncrement(Units distance) {
    tabStops_.clear();
    // A negative distance counts as 0, which leaves tab with the emptied list and no stop to
    // reach.
    tabEvery_ = std::max<Units>(0, distance);
}

}  // namespace render
