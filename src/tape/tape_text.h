#pragma once
// Tapes written as tape text and read back, to hand them to the card program.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tape/tape.h"

namespace document {

// The first line of every tape text; the number goes up when the form changes.
constexpr std::string_view kTapeTextHeader = "cassfold-tapes 1";

// The most tape text one run hands over or reads: some thousands of tapes,
// more than any batch of cards needs, so that an endless or hostile input
// cannot take the memory without bound.
constexpr std::size_t kMostTapeText = std::size_t{4} << 20;  // 4 MiB

// What a run says of tape text past kMostTapeText: "tape text longer than
// 4 MiB; draw the cards in several runs".
std::string tapeTextTooLong();

// Writes tapes as tape text, the line-based UTF-8 form cassfold hands to
// cassfold-render: the header, then for each tape a "tape NAME" line, an
// optional "group TEXT", "cover FILE" and "link URL", "title A|B TEXT", one "track A|B SECONDS|- TEXT"
// per track (the blank untimed ones after a side's last other track left
// out, see listedTape), and "end". Line breaks (U+2028 and U+2029 too) and other
// control characters in a text are written as spaces, so every field stays
// on its line.
std::string writeTapeText(const std::vector<Tape>& tapes);

// What reading tape text gave: the tapes, or the line that is wrong and why.
struct TapeTextReading {
    std::vector<Tape> tapes;
    std::string error;  // "line 4: unknown record 'trak'"; empty when every line was read
};

// Reads tape text as writeTapeText writes it. A missing or other header,
// an unknown record, a side other than A or B, a malformed time, a record
// outside a tape and a tape without its end are refused with the line
// they stand on. Texts are taken as they are, but for control characters
// and line breaks, read as spaces as they are written; the drawing deals
// with bytes that are not UTF-8.
TapeTextReading readTapeText(std::string_view text);

}  // namespace document
