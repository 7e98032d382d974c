/*
 * Totals the track times of each side of a label, gathers a warning for a side that overruns the
 * tape, then words one fit line from both totals.
 */
#include "app/tape_check.h"

#include <string_view>

#include "label/tape_fit.h"
#include "tape/track_time.h"

TapeCheck checkTape(const Label& label, const std::optional<TapeLength>& tape) {
    TapeCheck check;
    // Both fields stay empty here, and no track line is read.
    if (!tape) return check;
    SideTotals totals;
    for (int side = kSideA; side < kSideCount; ++side) {
        const auto index = static_cast<std::size_t>(side);
        std::vector<std::string_view> lines;
        for (const String& line : label.trackLines[index]) lines.emplace_back(line.chars(), line.length());
        totals[index] = readSideTimes(lines).total;
        const std::string warning = overrunWarning(side, totals[index], *tape);
        if (!warning.empty()) check.warnings.push_back(warning);
    }
    // Comes after the loop because it needs both sides' totals.
    check.fitLine = tapeFitLine(totals, *tape);
    return check;
}
