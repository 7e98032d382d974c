#pragma once
// The one table of cassette lengths the program knows.

#include <optional>
#include <string>
#include <string_view>

#include "tape/duration.h"

// The cassette lengths the program knows, as a cassette's name gives them:
// C<N> holds N minutes, N/2 on each side. N is even, so both sides hold the same.
constexpr int kShortestTapeMinutes = 10;
constexpr int kLongestTapeMinutes = 240;
constexpr int kTapeMinutesStep = 2;
// The lengths sold most, named first in usage texts and offered by completion.
constexpr int kCommonTapeMinutes[] = {46, 60, 90, 120};
// The letter in front of the minutes, and the word for no length at all.
constexpr char kTapeLetter = 'C';
constexpr const char* kNoTapeName = "none";

// One cassette length, or none (no length given); a value always holds a
// length of the table above.
class TapeLength {
public:
    // No length.
    constexpr TapeLength() = default;

    // The cassette C<minutes>; nothing when minutes is not even or lies outside 10 to 240.
    static std::optional<TapeLength> ofMinutes(int minutes);

    // Whether no length is given.
    constexpr bool isNone() const { return minutes_ == 0; }
    // Both sides together, in minutes; 0 for none.
    constexpr int minutes() const { return minutes_; }
    // What one side holds: half the minutes; no time for none.
    Duration sideCapacity() const;
    // The name as written: "C60", or "none".
    std::string name() const;

private:
    constexpr explicit TapeLength(int minutes) : minutes_(minutes) {}

    int minutes_ = 0;
};

// The length text names: C<N> or c<N> with N as above (plain digits, no sign,
// no leading zero), or "none" in any letter case; nothing for anything else.
std::optional<TapeLength> parseTapeLength(std::string_view text);

// Every choice in words, for messages and usage texts:
// "C46, C60, C90, C120, any C<N> with N even from 10 to 240, or none".
std::string tapeLengthChoices();
