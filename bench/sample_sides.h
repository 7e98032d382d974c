#pragma once

// Side files of the size the label holds, for the benchmarks.

#include <string>

namespace bench {

// A side file whose track lines fill all 40 rows of a side exactly: the title,
// then 13 short lines and 13 lines that each wrap once, alternating; each
// track line is "Track " and its number before shortTail or longTail.
inline std::string fortyRowSide(const std::string& title, const std::string& shortTail = ": Short Song",
                                const std::string& longTail = ": A Much Longer Title (Extended Mix, Live)") {
    constexpr int kTrackPairs = 13;
    std::string text = title + "\n";
    for (int i = 1; i <= kTrackPairs; ++i) {
        const std::string number = std::to_string(i);
        text += "Track " + number + shortTail + "\n";
        text += "Track " + number + longTail + "\n";
    }
    return text;
}

// fortyRowSide in UTF-8, with characters PC437 has (é, ü, ö) and some it
// spells otherwise (–, “ ”, …) on every line.
inline std::string fortyRowUtf8Side(const std::string& title) {
    return fortyRowSide(title, " – Café Süd", " – “Motörhead” Über Alles … (Extended Mix)");
}

}  // namespace bench
