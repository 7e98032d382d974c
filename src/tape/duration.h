#pragma once
// Durations and side totals in seconds, and how they are written.

#include <compare>
#include <cstdint>
#include <string>

// Seconds in a minute, and minutes in an hour.
constexpr std::int32_t kSecondsPerMinute = 60;
constexpr std::int32_t kMinutesPerHour = 60;
constexpr std::int32_t kSecondsPerHour = kSecondsPerMinute * kMinutesPerHour;

// A length of time in whole seconds, never negative; sums stop at the
// largest value instead of wrapping.
class Duration {
public:
    // No time at all, 0:00.
    constexpr Duration() = default;

    // seconds seconds; a negative count is taken as 0.
    static constexpr Duration ofSeconds(std::int32_t seconds) { return Duration(seconds < 0 ? 0 : seconds); }
    // minutes whole minutes; a negative count is taken as 0, a huge one stops at the largest value.
    static Duration ofMinutes(std::int32_t minutes);

    // The length in seconds.
    constexpr std::int32_t seconds() const { return seconds_; }

    // The sum of both; stops at the largest value.
    Duration operator+(Duration other) const;
    // Adds other; stops at the largest value.
    Duration& operator+=(Duration other);

    constexpr auto operator<=>(const Duration&) const = default;

private:
    constexpr explicit Duration(std::int32_t seconds) : seconds_(seconds) {}

    std::int32_t seconds_ = 0;
};

// The time as people write it on a tape's card: "m:ss" below an hour
// ("0:05", "28:41"), "h:mm:ss" from an hour on ("1:02:03").
std::string formatDuration(Duration duration);

// How far apart a and b are, whichever is longer.
Duration difference(Duration a, Duration b);

// What the times of one side's tracks add up to. A side whose lines are not
// taken as timed (see readSideTimes) has no timed tracks; its every track
// counts as untimed.
struct SideTotal {
    Duration time;          // the sum of the times there are
    int timedTracks = 0;    // tracks with a time
    int untimedTracks = 0;  // non-empty tracks without one

    // Whether the side has times at all.
    bool hasTimes() const { return timedTracks > 0; }
    // Whether the total leaves tracks out, so that the side runs at least that long.
    bool isLowerBound() const { return hasTimes() && untimedTracks > 0; }
};
