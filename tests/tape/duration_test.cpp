/*
 * Pins the arithmetic and text form of lengths kept in whole seconds. Values made by ofSeconds or
 * ofMinutes are combined with + or difference, then read back through seconds or formatDuration.
 * The last test covers a total whose untimed entries can make it a minimum.
 */
#include "tape/duration.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Duration, FormatsMinutesBelowAnHourAndHoursFromAnHourOn) {
    // Pairs straddle each change of form: 3599 is still 59:59, while 3600 gains an hour and
    // two-digit minutes.
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},        {5, "0:05"},        {59, "0:59"},         {60, "1:00"},
        {1721, "28:41"},    {3599, "59:59"},    {3600, "1:00:00"},    {3723, "1:02:03"},
        {7200, "2:00:00"},  {35999, "9:59:59"}, {36000, "10:00:00"},  {-30, "0:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDuration(Duration::ofSeconds(c.seconds)), c.text) << c.seconds;
}

TEST(Duration, SumsAndDifferences) {
    Duration sum;
    // Crosses the hour: the sum 4297 is 3600 + 11 * 60 + 37.
    for (const std::int32_t seconds : {282, 415, 1, 3599}) sum += Duration::ofSeconds(seconds);
    EXPECT_EQ(sum.seconds(), 4297);
    EXPECT_EQ(formatDuration(sum), "1:11:37");
    EXPECT_EQ((Duration::ofSeconds(59) + Duration::ofSeconds(1)).seconds(), 60);

    // The gap is positive whichever operand is longer: 1800 - 1721 = 79, 1865 - 1800 = 65.
    EXPECT_EQ(difference(Duration::ofSeconds(1721), Duration::ofMinutes(30)).seconds(), 79);
    EXPECT_EQ(difference(Duration::ofMinutes(30), Duration::ofSeconds(1865)).seconds(), 65);
    EXPECT_EQ(difference(Duration::ofMinutes(45), Duration::ofMinutes(45)), Duration());
}

TEST(Duration, OrdersBySeconds) {
    EXPECT_LT(Duration::ofSeconds(1799), Duration::ofMinutes(30));
    EXPECT_EQ(Duration::ofSeconds(1800), Duration::ofMinutes(30));
    EXPECT_GT(Duration::ofSeconds(1801), Duration::ofMinutes(30));
}

TEST(Duration, NeverNegativeAndSumsStopAtTheLargestValue) {
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(Duration::ofMinutes(-5).seconds(), 0);
    // Sixty times this overflows 32 bits, so it must clamp, not wrap.
    EXPECT_EQ(Duration::ofMinutes(kLargest).seconds(), kLargest);
    EXPECT_EQ((Duration::ofSeconds(kLargest) + Duration::ofSeconds(kLargest)).seconds(), kLargest);
    EXPECT_EQ((Duration::ofSeconds(kLargest - 1) + Duration::ofSeconds(1)).seconds(), kLargest);
}

TEST(SideTotal, TellsTimedLowerBoundAndUntimedApart) {
    const SideTotal exact{Duration::ofSeconds(100), 3, 0};
    EXPECT_TRUE(exact.hasTimes());
    EXPECT_FALSE(exact.isLowerBound());
    const SideTotal partial{Duration::ofSeconds(100), 3, 2};
    EXPECT_TRUE(partial.hasTimes());
    EXPECT_TRUE(partial.isLowerBound());
    // With nothing timed, there is no sum to be a minimum of.
    const SideTotal untimed{Duration(), 0, 4};
    EXPECT_FALSE(untimed.hasTimes());
    EXPECT_FALSE(untimed.isLowerBound());
}

}  // namespace
