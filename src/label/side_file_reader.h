#pragma once

#include <cstdint>
#include <iosfwd>

#include "label/side_file_walk.h"
#include "label/label_sheet.h"
#include "platform/console.h"
#include "label/string.h"

// Line length from which a body line is wrapped; every break lies before this column.
constexpr std::int16_t kWrapColumn = kColumnWidth;
// Longest piece cut from a line that offers no usable break.
constexpr std::uint16_t kHardBreakWidth = kColumnWidth - 1;

// What reading one side file gave.
struct SideFileRead {
    SideFileEnd end = SideFileEnd::oneSide;
    int linesLeftOut = 0;  // lines of the file, from the one that did not fit on, past the row limit
};

// Position just after the last space that stands at most at limit - 2 in
// line (the start of the word to move to the next row), or 0 when no space
// stands there; a line with a leading space gives at least 1.
std::int16_t findWrapPoint(const String& line, std::int16_t limit);

// Reads an opened side file to its end into sheet, starting at row 0 of side
// (kSideA or kSideB): title, wrapped body rows, group directives, the
// "/sideb" switch; raises sheet.rowCount and keeps each track line whole in
// sheet.trackLines. Past row 39 it writes the row-limit message to console
// and stores nothing more, but reads on to the end to count the lines left
// out (directives and a "/sideb" among them).
SideFileRead parseSideFile(std::istream& stream, std::int16_t side, LabelSheet& sheet, Console& console);
