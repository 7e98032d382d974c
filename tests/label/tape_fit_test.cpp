/*
 * Checks the wording that sets the playing time of two tape sides against a tape's capacity, both
 * as a full line and as a warning for a side that runs over. Tapes come from their names through
 * tape(), totals mostly from timed() and kUntimed.
 */
#include "label/tape_fit.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

TapeLength tape(const char* name) {
    // A name that does not parse is reported as a failure and replaced by a default TapeLength, so
    // the remaining checks still run.
    const std::optional<TapeLength> parsed = parseTapeLength(name);
    EXPECT_TRUE(parsed) << name;
    return parsed.value_or(TapeLength());
}

SideTotal timed(int seconds, int untimed = 0) {
    // The fixed 5 keeps a total of zero seconds distinct from a side without times, where that
    // member is 0.
    return SideTotal{Duration::ofSeconds(seconds), 5, untimed};
}

const SideTotal kUntimed{Duration(), 0, 7};

TEST(TapeFit, LineHasBothSidesAgainstTheirCapacity) {
    // A C60 holds 1800 seconds a side, so 1721 leaves 79, shown as 1:19. Tracks without a time can
    // only lengthen a side, which turns time left into "at most" and time over into "at least".
    const struct {
        const char* what;
        SideTotals totals;
        const char* tape;
        std::string line;
    } cases[] = {
        {"one side left, one over", {timed(1721), timed(1865)}, "C60",
         "Side A 28:41 of 30:00, 1:19 left   Side B 31:05 of 30:00, 1:05 over"},
        {"exactly full", {timed(2700), timed(0)}, "C90",
         "Side A 45:00 of 45:00, 0:00 left   Side B 0:00 of 45:00, 45:00 left"},
        {"over an hour", {timed(3723), timed(3599)}, "C120",
         "Side A 1:02:03 of 1:00:00, 2:03 over   Side B 59:59 of 1:00:00, 0:01 left"},
        {"a lower bound", {timed(1721, 2), timed(1865, 1)}, "C60",
         "Side A at least 28:41 of 30:00, at most 1:19 left, 2 tracks without a time   "
         "Side B at least 31:05 of 30:00, at least 1:05 over, 1 track without a time"},
        {"a side without times", {kUntimed, timed(600)}, "C46",
         "Side A without times   Side B 10:00 of 23:00, 13:00 left"},
        {"no tape length: the totals alone", {timed(1721), timed(1865, 3)}, "none",
         "Side A 28:41   Side B at least 31:05, 3 tracks without a time"},
        {"no times on either side", {kUntimed, SideTotal{}}, "C60", "Side A without times   Side B without times"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tapeFitLine(c.totals, tape(c.tape)), c.line);
    }
}

TEST(TapeFit, WarnsOnlyAboutASideThatRunsOver) {
    EXPECT_EQ(overrunWarning(kSideB, timed(1865), tape("C60")), "side B runs 1:05 over a C60 (30:00 a side)");
    EXPECT_EQ(overrunWarning(kSideA, timed(1865, 2), tape("C60")),
              "side A runs at least 1:05 over a C60 (30:00 a side)");
    EXPECT_EQ(overrunWarning(kSideA, timed(7201), tape("C240")), "side A runs 0:01 over a C240 (2:00:00 a side)");
    EXPECT_EQ(overrunWarning(kSideA, timed(4000), tape("C50")), "side A runs 41:40 over a C50 (25:00 a side)");

    // A side that is exactly full, or whose known times still fit, gives no warning, even with 4
    // tracks untimed.
    EXPECT_EQ(overrunWarning(kSideA, timed(1800), tape("C60")), "");
    EXPECT_EQ(overrunWarning(kSideA, timed(1721, 4), tape("C60")), "");
    EXPECT_EQ(overrunWarning(kSideA, kUntimed, tape("C10")), "");
    EXPECT_EQ(overrunWarning(kSideA, timed(99999), TapeLength()), "");
}

}  // namespace
