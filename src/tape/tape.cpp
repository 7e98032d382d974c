#include "tape/tape.h"

#include <algorithm>

namespace document {

Tape listedTape(Tape tape) {
    for (TapeSide& side : tape.sides) {
        // A line with a time is a track however blank its text: leaving it
        // out would take its length from the side.
        const auto blank = [](const TapeTrack& track) {
            return !track.seconds &&
                   std::ranges::all_of(track.text, [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
        };
        while (!side.tracks.empty() && blank(side.tracks.back())) side.tracks.pop_back();
    }
    return tape;
}

}  // namespace document
