#include "label/tape_fit.h"

namespace {

constexpr const char* kSideGap = "   ";
constexpr const char* kLowerBound = "at least ";
constexpr const char* kUpperBound = "at most ";

char sideLetter(int side) { return static_cast<char>('A' + side); }

bool runsOver(const SideTotal& total, TapeLength tape) {
    return !tape.isNone() && total.hasTimes() && total.time > tape.sideCapacity();
}

// "2 tracks without a time", "1 track without a time".
std::string untimedCount(int count) {
    return std::to_string(count) + (count == 1 ? " track" : " tracks") + " without a time";
}

// One side's part of the fit line.
std::string sideFit(int side, const SideTotal& total, TapeLength tape) {
    std::string text = std::string("Side ") + sideLetter(side) + " ";
    if (!total.hasTimes()) return text + "without times";
    // Tracks without a time only add to the total: it is a lower bound, so
    // what is left is an upper bound and what runs over a lower one.
    const bool lowerBound = total.isLowerBound();
    if (lowerBound) text += kLowerBound;
    text += formatDuration(total.time);
    if (!tape.isNone()) {
        const Duration capacity = tape.sideCapacity();
        const bool over = total.time > capacity;
        text += " of " + formatDuration(capacity) + ", ";
        if (lowerBound) text += over ? kLowerBound : kUpperBound;
        text += formatDuration(difference(total.time, capacity)) + (over ? " over" : " left");
    }
    if (lowerBound) text += ", " + untimedCount(total.untimedTracks);
    return text;
}

}  // namespace

std::string tapeFitLine(const SideTotals& totals, TapeLength tape) {
    std::string line;
    for (int side = kSideA; side < kSideCount; ++side) {
        if (side != kSideA) line += kSideGap;
        line += sideFit(side, totals[static_cast<std::size_t>(side)], tape);
    }
    return line;
}

std::string overrunWarning(int side, const SideTotal& total, TapeLength tape) {
    if (!runsOver(total, tape)) return {};
    const Duration capacity = tape.sideCapacity();
    return std::string("side ") + sideLetter(side) + " runs " + (total.isLowerBound() ? kLowerBound : "") +
           formatDuration(difference(total.time, capacity)) + " over a " + tape.name() + " (" +
           formatDuration(capacity) + " a side)";
}
