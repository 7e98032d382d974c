#include "import/side_split.h"

#include <climits>
#include <algorithm>
#include <cstdint>

namespace {

constexpr int kWordBits = 64;
constexpr long kUnreached = -1;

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

SideSplit orderSplit(const std::vector<long>& seconds, long limit, long total) {
    std::optional<std::size_t> best;  // the fitting point with the smallest difference
    long bestDifference = LONG_MAX;
    bool bestALonger = false;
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
        if (difference < bestDifference || (difference == bestDifference && a >= b && !bestALonger)) {
            best = count;
            bestDifference = difference;
            bestALonger = a >= b;
        }
    }
    if (best) return prefixSplit(seconds, *best, total);
    SideSplit split = prefixSplit(seconds, leastNeed, total);
    split.status = SplitStatus::tooLong;
    return split;
}

// For every sum up to half the total: the track whose addition first reached
// it (kUnreached where no subset adds up to it). The reachable sums are kept
// as a bit set, so each track costs one shifted OR over the set.
std::vector<long> subsetSums(const std::vector<long>& seconds, long half) {
    const std::size_t size = static_cast<std::size_t>(half) + 1;
    std::vector<long> firstReachedBy(size, kUnreached);
    firstReachedBy[0] = static_cast<long>(seconds.size());  // reached by the empty subset
    std::vector<std::uint64_t> reached((size + kWordBits - 1) / kWordBits, 0);
    reached[0] = 1;
    const std::size_t lastWord = reached.size() - 1;
    const std::uint64_t lastMask =
        size % kWordBits == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (size % kWordBits)) - 1;
    for (std::size_t track = 0; track < seconds.size(); ++track) {
        const long weight = seconds[track];
        if (weight <= 0 || weight > half) continue;
        const std::size_t wordShift = static_cast<std::size_t>(weight) / kWordBits;
        const int bitShift = static_cast<int>(weight % kWordBits);
        // From the top down, so every word is shifted from words not yet changed.
        for (std::size_t word = lastWord + 1; word-- > wordShift;) {
            const std::size_t from = word - wordShift;
            std::uint64_t shifted = reached[from] << bitShift;
            if (bitShift != 0 && from > 0) shifted |= reached[from - 1] >> (kWordBits - bitShift);
            if (word == lastWord) shifted &= lastMask;
            std::uint64_t fresh = shifted & ~reached[word];
            reached[word] |= shifted;
            while (fresh != 0) {
                const int bit = __builtin_ctzll(fresh);
                firstReachedBy[word * kWordBits + static_cast<std::size_t>(bit)] = static_cast<long>(track);
                fresh &= fresh - 1;
            }
        }
    }
    return firstReachedBy;
}

SideSplit fitSplit(const std::vector<long>& seconds, long limit, long total) {
    const long half = total / 2;
    const std::vector<long> firstReachedBy = subsetSums(seconds, half);
    long shorter = half;
    while (firstReachedBy[static_cast<std::size_t>(shorter)] == kUnreached) --shorter;

    // The shorter side is side B: walk back the tracks that made its sum.
    std::vector<bool> onB(seconds.size(), false);
    for (long sum = shorter; sum > 0;) {
        const long track = firstReachedBy[static_cast<std::size_t>(sum)];
        onB[static_cast<std::size_t>(track)] = true;
        sum -= seconds[static_cast<std::size_t>(track)];
    }
    SideSplit split;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        (onB[i] ? split.sideB : split.sideA).push_back(i);
    }
    split.secondsB = shorter;
    split.secondsA = total - shorter;
    split.neededSeconds = split.secondsA;
    if (split.secondsA > limit) split.status = SplitStatus::tooLong;
    return split;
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
