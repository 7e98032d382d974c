/*
 * Checks how a tape length is parsed from text, made from minutes and described to the user. The
 * three must agree: parseTapeLength() and ofMinutes() hold to the same range, and the lengths that
 * tapeLengthChoices() offers must parse.
 */
#include "tape/tape_length.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(TapeLength, ParsesEveryLengthOfTheTableAndNone) {
    const struct {
        const char* text;
        int minutes;
        const char* name;
        const char* sideCapacity;
    } cases[] = {
        {"C46", 46, "C46", "23:00"},     {"C60", 60, "C60", "30:00"},      {"C90", 90, "C90", "45:00"},
        {"C120", 120, "C120", "1:00:00"}, {"C10", 10, "C10", "5:00"},      {"C240", 240, "C240", "2:00:00"},
        {"C54", 54, "C54", "27:00"},     {"c90", 90, "C90", "45:00"},      {"none", 0, "none", "0:00"},
        {"NONE", 0, "none", "0:00"},
    };
    // A side holds half the minutes, so C46 gives 23:00 and C120 gives 60 minutes, shown as
    // 1:00:00. Input in any case comes back under one spelling, so "c90" is named "C90".
    for (const auto& c : cases) {
        const std::optional<TapeLength> tape = parseTapeLength(c.text);
        ASSERT_TRUE(tape) << c.text;
        EXPECT_EQ(tape->minutes(), c.minutes) << c.text;
        EXPECT_EQ(tape->isNone(), c.minutes == 0) << c.text;
        EXPECT_EQ(tape->name(), c.name) << c.text;
        EXPECT_EQ(formatDuration(tape->sideCapacity()), c.sideCapacity) << c.text;
    }
}

TEST(TapeLength, RefusesWhatNoCassetteIsCalled) {
    // C8 and C242 lie just outside the range and C61 is odd. C060 has a leading zero, C6O ends in
    // a letter, and C99999999999 is too large for a 32-bit int.
    for (const char* text : {"", "C", "60", "C61", "C8", "C0", "C242", "C1000", "C060", "C+60", "C-60", "C60 ",
                             " C60", "C60m", "D60", "C6O", "C99999999999", "no", "nonE ", "C 60"}) {
        EXPECT_FALSE(parseTapeLength(text)) << '"' << text << '"';
    }
}

TEST(TapeLength, OfMinutesHoldsToTheTable) {
    for (int minutes = 0; minutes <= 250; ++minutes) {
        const bool inTable = minutes >= 10 && minutes <= 240 && minutes % 2 == 0;
        // Minutes 0 gives no value here, although "none" has 0 minutes; that length comes from the
        // default constructor or from parsing.
        EXPECT_EQ(TapeLength::ofMinutes(minutes).has_value(), inTable) << minutes;
    }
    EXPECT_TRUE(TapeLength().isNone());
}

TEST(TapeLength, ChoicesNameTheCommonLengthsAndTheRule) {
    EXPECT_EQ(tapeLengthChoices(), "C46, C60, C90, C120, any C<N> with N even from 10 to 240, or none");
    // Every length the text names is one that parses.
    for (const int minutes : kCommonTapeMinutes) {
        EXPECT_TRUE(parseTapeLength("C" + std::to_string(minutes))) << minutes;
    }
}

}  // namespace
