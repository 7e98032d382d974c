#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace document {

// One track line of a side as the side file has it, in UTF-8, before any
// wrapping: its text and, when the line ends in a time, the time apart.
struct TapeTrack {
    std::string text;                  // the line without its time
    std::optional<int> seconds;        // the track's length; none when the line has no time
};

// One side of a tape: its title (the side file's first line) and its tracks.
struct TapeSide {
    std::string title;
    std::vector<TapeTrack> tracks;
};

// Everything a card shows of one tape, in UTF-8.
struct Tape {
    std::string name;                  // where the tape came from (a file name), for messages
    std::optional<std::string> group;  // the group name; none when the tape has none
    std::array<TapeSide, 2> sides;     // side A, side B
};

}  // namespace document
