#pragma once

// Side files of the size the label holds, for the benchmarks.

#include <string>

namespace bench {

// A side file whose track lines fill all 40 rows of a side exactly: the title,
// then 13 short lines and 13 lines that each wrap once, alternating.
inline std::string fortyRowSide(const std::string& title) {
    constexpr int kTrackPairs = 13;
    std::string text = title + "\n";
    for (int i = 1; i <= kTrackPairs; ++i) {
        const std::string number = std::to_string(i);
        text += "Track " + number + ": Short Song\n";
        text += "Track " + number + ": A Much Longer Title (Extended Mix, Live)\n";
    }
    return text;
}

// fortyRowSide's shape in UTF-8, with characters PC437 has (é, ü, ö) and
// some it spells otherwise (–, “ ”, …) on every line.
inline std::string fortyRowUtf8Side(const std::string& title) {
    constexpr int kTrackPairs = 13;
    std::string text = title + "\n";
    for (int i = 1; i <= kTrackPairs; ++i) {
        const std::string number = std::to_string(i);
        text += "Track " + number + " – Café Süd\n";
        text += "Track " + number + " – “Motörhead” Über Alles … (Extended Mix)\n";
    }
    return text;
}

}  // namespace bench
