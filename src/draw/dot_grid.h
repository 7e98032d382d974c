#pragma once
// Where a dot-matrix print head puts the dots of one character.

#include <compare>
#include <cstdint>
#include <vector>

#include "render/page_model.h"

// Where a dot-matrix printer puts the dots of one character: the print
// head's geometry, the grid a character is sampled on in each print mode,
// and the dots the head strikes for a sampled shape. Lengths are in points;
// no drawing library is involved.

namespace draw {

// How a print head puts its dots on paper.
struct PrintHead {
    double rowPitch;          // between neighbouring pins
    double dotDiameter;       // of one pin's dot on the paper, through the ribbon
    double doubleStrikeDrop;  // how far the paper moves between the two passes of double strike
};

// The geometry of the head with pins (render::kNinePins or
// render::kTwentyFourPins); any other number is taken for nine.
const PrintHead& printHead(int pins);

// Everything other than the character itself that decides where a cell's
// dots go. Two characters printed in equal modes share their dot shapes.
struct DotMode {
    int pins = render::kNinePins;
    double density = render::kDraftPicaDensity;  // dot columns per inch across a single-width cell
    double cellWidth = 0;       // the whole cell, double width included
    double glyphScale = 1;      // the character's height over a full one's: 2/3 for scripts
    bool doubleWidth = false;   // each dot column printed twice, side by side
    bool doubleHeight = false;  // each dot row printed twice, one above the other
    bool emphasised = false;    // each dot struck again half a column to the right
    bool doubleStrike = false;  // the line printed again, the paper moved a fraction of a dot
    bool italic = false;        // shapes sampled from the italic face
    // Rows half a pin apart, printed in two passes with the paper moved
    // between: super- and subscripts, and a 9-pin head's letter quality.
    bool finerRows = false;

    auto operator<=>(const DotMode&) const = default;
};

// The print mode of run's characters.
DotMode dotModeOf(const render::TextRun& run);

// The grid a character's shape is sampled on: one sample per dot the head
// can strike in a single-width, single-height cell, with the baseline
// between the rows above it and the rows below.
struct DotGrid {
    int columns = 0;         // across the single-width cell
    int rowsAbove = 0;       // rows above the baseline
    int rowsBelow = 0;       // rows below it, for descenders
    double columnPitch = 0;  // between columns: 72 / dots per inch
    double rowPitch = 0;     // between rows: the pins', or half of it
    double glyphSize = 0;    // the character's height (the font's em) sampled on the grid

    // Rows in all.
    int rows() const { return rowsAbove + rowsBelow; }
};

// The grid of mode; a cell too narrow for one column still gets one, and a
// density that is no number of dots gets the draft pica density's.
DotGrid gridFor(const DotMode& mode);

// How much of each sample of a grid the character's shape covers, 0 to 255,
// row after row from the top left.
struct Coverage {
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> samples;  // columns x rows; missing samples count as uncovered

    // The sample at column and row; 0 outside the grid.
    std::uint8_t at(int column, int row) const;
};

// The dots the head strikes for a sampled shape: a sample covered enough is
// a dot, but no two dots in a row stand in neighbouring columns, as the
// head cannot strike a pin again that soon. Of a row's run of covered
// samples every other one is struck, starting so that the run's most
// covered sample is among them (a stem two samples wide gives one column).
// Row after row, as Coverage; true for a dot.
std::vector<bool> struckDots(const Coverage& coverage);

// A dot's centre, from the cell's left edge and the line's baseline.
struct DotCentre {
    double x = 0;
    double y = 0;

    bool operator==(const DotCentre&) const = default;
};

// The centres of every dot printed for the struck dots of grid in mode:
// doubled across for double width and upwards for double height, struck a
// second time half a column to the right when emphasised and a fraction of
// a dot lower when double-struck. Struck dots of another size than the grid
// print nothing.
std::vector<DotCentre> printedDots(const std::vector<bool>& struck, const DotGrid& grid, const DotMode& mode);

// The row the underline is printed on: the character's lowest, from the
// baseline like DotCentre::y.
double underlineRow(const DotGrid& grid, const DotMode& mode);

}  // namespace draw
