#pragma once
// The print head's horizontal position: margins, tabs, backspace and line ends.

#include <string_view>
#include <vector>

#include "render/page_builder.h"

namespace render {

// The widest line: 80 columns of pica, 8 inches.
constexpr Units kMostLineWidth = 80 * (kUnitsPerInch / 10);

// The print head's position across the paper, in units from its first
// column, kept between the left and right margins, with the tab stops. A
// default Carriage is the printer's after power-on and after ESC @: at the
// first column, no margins, a tab stop every eight cells.
class Carriage {
public:
    // The print position.
    Units x() const { return x_; }
    // Whether a cell of width fits before the right margin.
    bool fits(Units width) const { return x_ + width <= right_; }
    // Whether the position is at the left margin.
    bool atLeftMargin() const { return x_ == left_; }
    // The space left before the right margin.
    Units room() const { return right_ - x_; }

    // Moves past a printed cell or image.
    void advance(Units width) { x_ += width; }
    // CR and LF: back to the left margin, where a cancelled line also returns.
    void returnToMargin();
    // A new line starts here without moving (ESC J): a cancelled line returns here.
    void markLineStart() { lineStart_ = x_; }
    // CAN: back to where the line started.
    void backToLineStart() { x_ = lineStart_; }
    // BS: back one cell, never past the left margin.
    void backspace(Units cell);
    // HT: on to the next tab stop; nothing when none is left before the right margin.
    void tab(Units pitchCell);
    // ESC $: to fromMargin past the left margin; a place beyond the right margin is ignored.
    void moveTo(Units fromMargin);
    // ESC \: by a signed distance; a place outside the margins is ignored.
    void moveBy(Units distance);
    // ESC l: the left margin, ignored unless left of the right margin; the
    // position moves to it, up or down. Returns whether it was taken.
    bool setLeftMargin(Units margin);
    // ESC Q: the right margin, ignored unless right of the left margin and within the widest line.
    void setRightMargin(Units margin);
    // ESC D: stops at the columns listed (in cells of pitchCell), up to a NUL
    // or a column not beyond the one before; none at all when the list is empty.
    void setTabStops(std::string_view columns, Units pitchCell);
    // ESC e 0: a stop every distance from the left margin; 0 leaves no stops.
    void setTabIncrement(Units distance);

private:
    Units x_ = 0;
    Units left_ = 0;
    Units right_ = kMostLineWidth;
    Units lineStart_ = 0;
    // Stops every so far from the left margin; kPitchTabs for every eight
    // cells of the current pitch; 0 when tabStops_ holds them.
    static constexpr Units kPitchTabs = -1;
    Units tabEvery_ = kPitchTabs;
    std::vector<Units> tabStops_;  // from the left margin, ascending
};

}  // namespace render
