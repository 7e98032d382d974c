#pragma once
// A side's track list and total as the card shows them.

#include <span>
#include <string>
#include <vector>

#include "card/card_measures.h"
#include "card/card_text.h"
#include "tape/tape.h"

namespace card {

// The total of a side's times as the card shows it.
struct CardTotal {
    bool shown = false;  // whether enough of the tracks have times
    std::string label;   // "Total", with " (N untimed)" when some tracks have none
    std::string time;    // "1:02:03", after "≥ " when some tracks have none
};

// The total of side's times; blank tracks count neither as timed nor as untimed.
CardTotal totalOf(const document::TapeSide& side);

// One side's track list as set: its texts, where it ends and how far that
// is below the bottom of the column it ends in (0 or less: it fits).
struct TrackList {
    std::vector<PlacedText> texts;
    double bottom = 0;
    double over = 0;
    int columnsUsed = 0;
};

// Sets side's tracks at size in column from top: the track lines as one
// text, each track's time flush right on its first line, and the side's
// total below them when it is shown. The list may end below the column.
TrackList setTracks(const TypesetMemo& type, const document::TapeSide& side, double size, const Area& column,
                    double top);
// Sets side's tracks as setTracks does, but through columns in turn, the
// first from top and each further one from its own top: what does not fit
// a column runs on to the next at the start of a track, the total after
// the last track. The list may end below the last column.
TrackList flowTracks(const TypesetMemo& type, const document::TapeSide& side, double size,
                     std::span<const Area> columns, double top);

}  // namespace card
