#include "render/carriage.h"

#include <algorithm>

#include "escp/escp.h"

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
    if (defaultTabs_) {
        const Units every = kDefaultTabCells * pitchCell;
        stop = (relative / every + 1) * every;
    } else {
        const auto next = std::upper_bound(tabStops_.begin(), tabStops_.end(), relative);
        if (next != tabStops_.end()) stop = *next;
    }
    if (stop >= 0 && left_ + stop <= right_) x_ = left_ + stop;
}

void Carriage::moveTo(Units fromMargin) {
    if (left_ + fromMargin <= right_) x_ = left_ + fromMargin;
}

void Carriage::setLeftMargin(Units margin) {
    if (margin >= right_) return;
    left_ = margin;
    x_ = std::max(x_, left_);
}

void Carriage::setRightMargin(Units margin) {
    if (margin <= left_ || margin > kMostLineWidth) return;
    right_ = margin;
}

void Carriage::setTabStops(std::string_view columns, Units pitchCell) {
    defaultTabs_ = false;
    tabStops_.clear();
    for (char column : columns) {
        const Units stop = static_cast<unsigned char>(column) * pitchCell;
        if (column == escp::kNul || (!tabStops_.empty() && stop <= tabStops_.back())) break;
        tabStops_.push_back(stop);
    }
}

}  // namespace render
