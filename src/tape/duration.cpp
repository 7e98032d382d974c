/*
 * Does arithmetic on whole seconds that stops at the largest 32-bit value, and writes the result
 * as clock text. Each limit is tested before the operation, because signed overflow is undefined
 * in C++.
 */
#include "tape/duration.h"

#include <cstdio>
#include <limits>

namespace {

constexpr std::int32_t kLongest = std::numeric_limits<std::int32_t>::max();
// Room for "h:mm:ss" with the largest hour count, and the NUL.
constexpr int kFormattedSize = 24;

}  // namespace

Duration Duration::ofMinutes(std::int32_t minutes) {
    if (minutes <= 0) return Duration();
    // The division rounds down to 35791394 minutes, which still fits as 2147483640 seconds; one
    // minute more gives the largest value.
    if (minutes > kLongest / kSecondsPerMinute) return Duration(kLongest);
    return Duration(minutes * kSecondsPerMinute);
}

Duration Duration::operator+(Duration other) const {
    // Both are never negative, so only the upper end can be passed.
    if (seconds_ > kLongest - other.seconds_) return Duration(kLongest);
    return Duration(seconds_ + other.seconds_);
}

Duration& Duration::operator+=(Duration other) {
    *this = *this + other;
    return *this;
}

std::string formatDuration(Duration duration) {
    const std::int32_t total = duration.seconds();
    const std::int32_t hours = total / kSecondsPerHour;
    // For 3723 seconds, 62 whole minutes leave 2 after the hour, giving "1:02:03".
    const std::int32_t minutes = total / kSecondsPerMinute % kMinutesPerHour;
    const std::int32_t seconds = total % kSecondsPerMinute;
    char text[kFormattedSize];
    if (hours == 0) {
        std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(minutes), static_cast<int>(seconds));
    } else {
        std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(hours), static_cast<int>(minutes),
                      static_cast<int>(seconds));
    }
    return text;
}

Duration difference(Duration a, Duration b) {
    // Subtracting the shorter from the longer keeps the result from going negative, which
    // ofSeconds would turn into 0.
    return a < b ? Duration::ofSeconds(b.seconds() - a.seconds()) : Duration::ofSeconds(a.seconds() - b.seconds());
}
