#pragma once
// The label's view of a tape: the sides one side file gave, as the label's PC437 rows.

#include <cstdint>

#include "label/label.h"
#include "label/label_spelling.h"
#include "label/string.h"
#include "platform/terminal.h"
#include "tape/tape.h"
#include "tape/tape_reader.h"

// Line length from which a body line is wrapped; every break lies before this column.
constexpr std::int16_t kWrapColumn = kColumnWidth;
// Longest piece cut from a line that offers no usable break.
constexpr std::uint16_t kHardBreakWidth = kColumnWidth - 1;

// What putting one side file on the label gave.
struct SideFileRead {
    SideFileEnd end = SideFileEnd::oneSide;  // whether the label takes side B from the file too
    int linesLeftOut = 0;                    // lines of the file, from the one that did not fit on, past the row limit
    UnprintableCharacters unprintable;       // what the label shows as '?' of everything the file holds
};

// Position just after the last space that stands at most at limit - 2 in
// line (the start of the word to move to the next row), or 0 when no space
// stands there; a line with a leading space gives at least 1.
std::int16_t findWrapPoint(const String& line, std::int16_t limit);

// Puts on label what the side file just read into tape (read says what it
// found) holds, starting at row 0 of side (kSideA or kSideB): the titles,
// the track lines spelled in PC437 and wrapped into body rows, the group
// name; raises label.rowCount and keeps each track line whole in
// label.trackLines. Past row 39 it writes the row-limit message to console
// (unless sayOverflow is false) and puts nothing more on the label: neither
// rows nor the group or "/sideb" that come after, though what the file
// holds there is counted among the characters PC437 lacks.
SideFileRead putOnLabel(const document::Tape& tape, std::int16_t side, const SideFileReading& read, Label& label,
                        Console& console, bool sayOverflow = true);
