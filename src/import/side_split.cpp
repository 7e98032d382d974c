#include "import/side_split.h"

#include <climits>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr int kWordBits = 64;
constexpr std::int32_t kUnreached = -1;
// The exact search's bounds: half the total in seconds (about 280 hours, so
// 4 MiB of track numbers), and word operations (well under a second).
constexpr long kMostExactHalf = 1'000'000;
constexpr double kMostExactWork = 2e8;

// The split into the first count tracks and the rest.
SideSplit prefixSplit(const std::vector<long>& seconds, std::size_t count, long total) {
    SideSplit split;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        if (i < count) {
            split.sideA.push_back(i);
            split.secondsA += seconds[i];
        } else {
            split.sideB.push_back(i);
        }
    }
    split.secondsB = total - split.secondsA;
    split.neededSeconds = std::max(split.secondsA, split.secondsB);
    return split;
}

// How many more tracks one side has than the other at split point count of
// size tracks, and whether side A has fewer.
std::pair<std::size_t, bool> trackImbalance(std::size_t count, std::size_t size) {
    const std::size_t onB = size - count;
    return {count >= onB ? count - onB : onB - count, count < onB};
}

SideSplit orderSplit(const std::vector<long>& seconds, long limit, long total) {
    std::optional<std::size_t> best;  // the fitting point with the smallest difference
    long bestDifference = LONG_MAX;
    bool bestALonger = false;
    std::pair<std::size_t, bool> bestImbalance;
    std::size_t leastNeed = 0;  // the point whose longer side is shortest, for when none fits
    long leastNeeded = LONG_MAX;
    long prefix = 0;
    for (std::size_t count = 0; count <= seconds.size(); ++count) {
        if (count > 0) prefix += seconds[count - 1];
        const long a = prefix;
        const long b = total - prefix;
        if (std::max(a, b) < leastNeeded || (std::max(a, b) == leastNeeded && a >= b)) {
            leastNeeded = std::max(a, b);
            leastNeed = count;
        }
        if (a > limit || b > limit) continue;
        const long difference = a >= b ? a - b : b - a;
        // Of points equally good by time (tracks without a length add none),
        // the one that shares the tracks most evenly, side A taking the odd one.
        const std::pair<std::size_t, bool> imbalance = trackImbalance(count, seconds.size());
        const bool better = difference != bestDifference ? difference < bestDifference
                            : (a >= b) != bestALonger    ? a >= b
                                                         : imbalance < bestImbalance;
        if (!best || better) {
            best = count;
            bestDifference = difference;
            bestALonger = a >= b;
            bestImbalance = imbalance;
        }
    }
    if (best) return prefixSplit(seconds, *best, total);
    SideSplit split = prefixSplit(seconds, leastNeed, total);
    split.status = SplitStatus::tooLong;
    return split;
}

// For every sum up to half the total: the track whose addition first reached
// it (kUnreached where no subset adds up to it). The reachable sums are kept
// as a bit set, so each track costs one shifted OR over the set, as far as
// the sums reached so far go.
std::vector<std::int32_t> subsetSums(const std::vector<long>& seconds, long half) {
    const std::size_t size = static_cast<std::size_t>(half) + 1;
    std::vector<std::int32_t> firstReachedBy(size, kUnreached);
    firstReachedBy[0] = static_cast<std::int32_t>(seconds.size());  // reached by the empty subset
    std::vector<std::uint64_t> reached((size + kWordBits - 1) / kWordBits, 0);
    reached[0] = 1;
    const std::size_t lastWord = reached.size() - 1;
    const std::uint64_t lastMask =
        size % kWordBits == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (size % kWordBits)) - 1;
    long reachable = 0;  // the largest sum any subset so far reaches, up to half
    for (std::size_t track = 0; track < seconds.size(); ++track) {
        const long weight = seconds[track];
        if (weight <= 0 || weight > half) continue;
        reachable = std::min(half, reachable + weight);
        const std::size_t wordShift = static_cast<std::size_t>(weight) / kWordBits;
        const int bitShift = static_cast<int>(weight % kWordBits);
        // From the top down, so every word is shifted from words not yet changed.
        for (std::size_t word = std::min(lastWord, static_cast<std::size_t>(reachable) / kWordBits) + 1;
             word-- > wordShift;) {
            const std::size_t from = word - wordShift;
            std::uint64_t shifted = reached[from] << bitShift;
            if (bitShift != 0 && from > 0) shifted |= reached[from - 1] >> (kWordBits - bitShift);
            if (word == lastWord) shifted &= lastMask;
            std::uint64_t fresh = shifted & ~reached[word];
            reached[word] |= shifted;
            while (fresh != 0) {
                const int bit = __builtin_ctzll(fresh);
                firstReachedBy[word * kWordBits + static_cast<std::size_t>(bit)] = static_cast<std::int32_t>(track);
                fresh &= fresh - 1;
            }
        }
    }
    return firstReachedBy;
}

// The split with side B as given and side A the rest, side A the longer.
SideSplit sidesOf(const std::vector<long>& seconds, const std::vector<bool>& onB, long limit, long total) {
    SideSplit split;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        (onB[i] ? split.sideB : split.sideA).push_back(i);
        if (onB[i]) split.secondsB += seconds[i];
    }
    split.secondsA = total - split.secondsB;
    split.neededSeconds = split.secondsA;
    if (split.secondsA > limit) split.status = SplitStatus::tooLong;
    return split;
}

// The exact split, by subset sums.
SideSplit exactSplit(const std::vector<long>& seconds, long limit, long total) {
    const long half = total / 2;
    const std::vector<std::int32_t> firstReachedBy = subsetSums(seconds, half);
    long shorter = half;
    while (firstReachedBy[static_cast<std::size_t>(shorter)] == kUnreached) --shorter;

    // The shorter side is side B: walk back the tracks that made its sum.
    std::vector<bool> onB(seconds.size(), false);
    for (long sum = shorter; sum > 0;) {
        const std::int32_t track = firstReachedBy[static_cast<std::size_t>(sum)];
        onB[static_cast<std::size_t>(track)] = true;
        sum -= seconds[static_cast<std::size_t>(track)];
    }
    return sidesOf(seconds, onB, limit, total);
}

// Longest first, each track onto the side with less so far: within the
// longest track of the best balance, for lists too long to search exactly.
SideSplit longestFirstSplit(const std::vector<long>& seconds, long limit, long total) {
    std::vector<std::size_t> order(seconds.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return seconds[a] > seconds[b]; });
    std::vector<bool> onB(seconds.size(), false);
    long a = 0;
    long b = 0;
    for (const std::size_t i : order) {
        onB[i] = b < a;
        (onB[i] ? b : a) += seconds[i];
    }
    if (b > a) onB.flip();
    return sidesOf(seconds, onB, limit, total);
}

SideSplit fitSplit(const std::vector<long>& seconds, long limit, long total) {
    // The exact search costs a bit and four bytes per second of half the
    // total, and a pass over those bits per track: it is bounded so that no
    // list of lengths, however long, takes much memory or time.
    const long half = total / 2;
    const double passes = static_cast<double>(seconds.size()) * static_cast<double>(half / kWordBits + 1);
    if (half > kMostExactHalf || passes > kMostExactWork) return longestFirstSplit(seconds, limit, total);
    return exactSplit(seconds, limit, total);
}

}  // namespace

SideSplit splitSides(const std::vector<long>& seconds, SplitMode mode, std::optional<long> sideSeconds) {
    std::vector<long> lengths;
    lengths.reserve(seconds.size());
    long total = 0;
    for (const long length : seconds) {
        lengths.push_back(length > 0 ? length : 0);
        total += lengths.back();
    }
    const long limit = sideSeconds.value_or(LONG_MAX);
    return mode == SplitMode::order ? orderSplit(lengths, limit, total) : fitSplit(lengths, limit, total);
}
