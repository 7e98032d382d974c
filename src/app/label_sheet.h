#pragma once

#include <cstdint>

#include "text/string.h"

// Width of one side column on the label, in characters.
constexpr std::uint16_t kColumnWidth = 37;
// Rows per side: row 0 is the side's title, rows 1 to 39 its track lines.
constexpr std::int16_t kRowsPerSide = 40;
// Side A and side B.
constexpr std::int16_t kSideCount = 2;
// Side numbers as the program counts them; the user sees them as 1 and 2.
constexpr std::int16_t kSideA = 0;
constexpr std::int16_t kSideB = 1;
// The group name that means "no group".
constexpr const char* kNoGroup = "none";

// Index into sideRows of row `row` of side `side`.
constexpr int sideSlot(int side, int row) { return kRowsPerSide * side + row; }

// Every row of both sides, side-major; never-stored rows are empty.
extern String sideRows[kRowsPerSide * kSideCount];
// The group name; exactly "none" means the label has none.
extern String groupName;
// Bound of the preview and print row walks: two more than the highest row
// that ended a source line, 0 before anything is read, never above 41.
extern std::int16_t rowCount;
