#pragma once
// The label as a value: its titles, group and rows of both sides.

#include <array>
#include <cstdint>
#include <vector>

#include "label/string.h"

// Width of one side column on the label, in characters.
constexpr std::uint16_t kColumnWidth = 37;
// Rows per side: row 0 is the side's title, rows 1 to 39 its track lines.
constexpr std::int16_t kRowsPerSide = 40;
// Side A and side B.
constexpr std::int16_t kSideCount = 2;
// Side numbers as the program counts them; the user sees them as 1 and 2.
constexpr std::int16_t kSideA = 0;
constexpr std::int16_t kSideB = 1;
// Row 0 of a side is its title.
constexpr std::int16_t kTitleRow = 0;
// The group name that means "no group".
constexpr const char* kNoGroup = "none";

// Index into sideRows of row `row` of side `side`.
constexpr int sideSlot(int side, int row) { return kRowsPerSide * side + row; }

// The whole content of one label between reading and printing. A new label
// has every row empty, no group, a row count of 0 and no track lines.
struct Label {
    // Every row of both sides, side-major (see sideSlot); never-stored rows are empty.
    std::array<String, kRowsPerSide * kSideCount> sideRows;
    // The group name; exactly "none" means the label has none, any other text (even empty) is a name.
    String groupName{kNoGroup};
    // Bound of the preview and print row walks: two more than the highest row
    // that ended a source line, 0 before anything is read, never above 41.
    std::int16_t rowCount = 0;
    // Each side's track lines whole, as read before wrapping, in order: the
    // lines its body rows were made from (none past the row limit), for
    // reading their times.
    std::array<std::vector<String>, kSideCount> trackLines;

    // Row `row` of side `side`; both must be in range.
    String& row(int side, int rowIndex) { return sideRows[sideSlot(side, rowIndex)]; }
    const String& row(int side, int rowIndex) const { return sideRows[sideSlot(side, rowIndex)]; }
    // Whether the label has a group line: the name is anything but exactly "none".
    bool hasGroup() const { return !groupName.equals(kNoGroup); }
};
