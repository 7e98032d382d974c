#pragma once
// Imported tracks shared between side A and side B.

#include <cstddef>
#include <optional>
#include <vector>

// How tracks are shared between the sides.
enum class SplitMode {
    order,  // in the playlist's order: side A is a beginning of it, side B the rest
    fit,    // any tracks on either side (each side keeps the playlist's order), for the best balance
};

// Whether the tracks could be shared out so that both sides fit.
enum class SplitStatus {
    fits,
    tooLong,  // no split fits; neededSeconds says how long a side would have to be
};

// The tracks of each side, as positions in the list given, in order.
struct SideSplit {
    SplitStatus status = SplitStatus::fits;
    std::vector<std::size_t> sideA;
    std::vector<std::size_t> sideB;
    long secondsA = 0;
    long secondsB = 0;
    long neededSeconds = 0;  // the shortest side that the best split needs: the longer side's length
};

// Shares tracks of the given lengths (in seconds; unknown lengths count as 0)
// between side A and side B, each holding at most sideSeconds (no limit
// without it).
//
// order: among the split points at which both sides fit, the one with the
// smallest difference between the sides; of two equally good ones, the one
// where side A is the longer. Without a limit this halves the total in order.
//
// Of points equally good, the one sharing the tracks most evenly by number
// (side A taking the odd one), so tracks without a length are shared too.
//
// fit: an exact search over the seconds (subset sums) for the split with the
// smallest difference, side A the longer or equal one. Its cost grows with
// the number of tracks times half the total length, so past about 280 hours
// of half the total, or a list whose search would take more than a moment,
// the split is made longest track first instead: never off the best balance
// by more than the longest track, in bounded time and memory.
//
// When nothing fits, the status says so and neededSeconds is what the best
// split of that mode needs a side to hold.
SideSplit splitSides(const std::vector<long>& seconds, SplitMode mode, std::optional<long> sideSeconds);
