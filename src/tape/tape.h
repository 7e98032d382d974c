#pragma once
// A tape as the user wrote it: titles, group and track lines of both sides.

// The tape as the user wrote it in side files: titles, group, track lines and times, in UTF-8.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace document {

// One track line of a side as the side file has it, in UTF-8, before any
// wrapping: its text and, when the line ends in a time, the time apart.
struct TapeTrack {
    std::string text;            // the line without its time
    std::optional<int> seconds;  // the track's length; none when the line has no time
    std::string written{};       // the whole line as written, time and all; empty when from no side file
    int line = 0;                // where it stands in its side file, counted from 1; 0 when from no file
};

// One side of a tape: its title (the side file's first line) and its track
// lines in order, empty ones too.
struct TapeSide {
    std::string title;
    int titleLine = 0;  // where the title stands in its side file; 0 when from no file
    std::vector<TapeTrack> tracks;
};

// Everything the user wrote of one tape, in UTF-8.
struct Tape {
    std::string name;                  // where the tape came from (a file name), for messages
    std::optional<std::string> group;  // the group name; none when the tape has none
    std::optional<std::string> cover;  // the cover picture's file; none when the tape has none
    std::optional<std::string> link;   // the address of the mix's digital copy; none when the tape has none
    std::array<TapeSide, 2> sides;     // side A, side B
};

// tape as a list of tracks shows it: the blank track lines (no text, no
// time) after each side's last other one are left out.
Tape listedTape(Tape tape);

}  // namespace document
