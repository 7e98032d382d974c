/*
 * Tests how splitSides shares a list of track lengths between the two sides of a tape. Order mode
 * cuts the list at one point, while fit mode may pick tracks from anywhere. The tables of the
 * first two tests go through one helper, which compares each answer with the expected one and
 * makes sure that no track is lost or doubled. The remaining tests compare sums instead of
 * positions, because many choices can balance equally well.
 */
#include "import/side_split.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using Positions = std::vector<std::size_t>;

// side is the length of one tape side, empty when no tape is given. needed is the length a side
// must have to hold the split, so it is the larger of secondsA and secondsB. Side B's positions
// are not listed because they follow from side A's.
struct SplitCase {
    const char* name;
    std::vector<long> seconds;
    std::optional<long> side;
    SplitStatus status;
    Positions sideA;
    long secondsA;
    long secondsB;
    long needed;
};

void check(const SplitCase& c, SplitMode mode) {
    const SideSplit split = splitSides(c.seconds, mode, c.side);
    EXPECT_EQ(split.status, c.status) << c.name;
    EXPECT_EQ(split.sideA, c.sideA) << c.name;
    EXPECT_EQ(split.secondsA, c.secondsA) << c.name;
    EXPECT_EQ(split.secondsB, c.secondsB) << c.name;
    EXPECT_EQ(split.neededSeconds, c.needed) << c.name;
    // Every track is on exactly one side, each side in the list's order.
    std::vector<std::size_t> all = split.sideA;
    all.insert(all.end(), split.sideB.begin(), split.sideB.end());
    std::sort(all.begin(), all.end());
    // Sorted together, the positions must be 0, 1, 2 and so on: a track on both sides gives 0, 1,
    // 1 and fails at the third place, and a missing last track shows in the size.
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], i) << c.name;
    EXPECT_EQ(all.size(), c.seconds.size()) << c.name;
    EXPECT_TRUE(std::is_sorted(split.sideA.begin(), split.sideA.end())) << c.name;
    EXPECT_TRUE(std::is_sorted(split.sideB.begin(), split.sideB.end())) << c.name;
}

TEST(SideSplit, OrderKeepsThePlaylistWithTheSmallestDifferenceSideATheLongerOnATie) {
    // Each case weighs the possible cuts. {20, 24, 21} gives 20 against 45 or 44 against 21, a
    // difference of 25 or 23, so side A gets two tracks. {30, 10, 30} differs by 10 at both cuts,
    // and the one with the longer side A is taken. When no cut fits the tape, the best balanced
    // one is still returned, marked tooLong.
    const SplitCase cases[] = {
        {"halves without a tape", {100, 100, 100, 100}, std::nullopt, SplitStatus::fits, {0, 1}, 200, 200, 200},
        {"a tie goes to side A", {30, 10, 30}, std::nullopt, SplitStatus::fits, {0, 1}, 40, 30, 40},
        {"side A longer where that balances better", {20, 24, 21}, std::nullopt, SplitStatus::fits, {0, 1}, 44, 21,
         44},
        {"side A shorter when that balances better", {240, 200, 260, 250}, 1800, SplitStatus::fits, {0, 1}, 440,
         510, 510},
        {"the better point does not fit", {10, 30, 25}, 40, SplitStatus::fits, {0, 1}, 40, 25, 40},
        {"C60 sides", {1500, 300, 400, 1200}, 1800, SplitStatus::fits, {0, 1}, 1800, 1600, 1800},
        {"two tracks, one a side", {120, 180}, std::nullopt, SplitStatus::fits, {0}, 120,
         180, 180},
        {"one track stays on side A", {300}, std::nullopt, SplitStatus::fits, {0}, 300, 0, 300},
        {"nothing fits: the best point's longer side", {1000, 1000, 1000}, 1800, SplitStatus::tooLong, {0, 1}, 2000,
         1000, 2000},
        {"one track longer than a side", {2000, 100}, 1800, SplitStatus::tooLong, {0}, 2000, 100, 2000},
        {"unknown lengths count as nothing", {0, 300, -1, 300}, std::nullopt, SplitStatus::fits, {0, 1}, 300, 300,
         300},
        {"no tracks", {}, 1800, SplitStatus::fits, {}, 0, 0, 0},
        {"a lone track without a length stays on side A", {0}, std::nullopt, SplitStatus::fits, {0}, 0, 0, 0},
        {"tracks without lengths are shared by number", {0, 0, 0, 0, 0}, 1800, SplitStatus::fits, {0, 1, 2}, 0, 0,
         0},
        {"a track without a length at the split goes to side A", {100, 0, 100}, std::nullopt, SplitStatus::fits,
         {0, 1}, 100, 100, 100},
    };
    for (const SplitCase& c : cases) check(c, SplitMode::order);
}

TEST(SideSplit, FitFindsTheBestBalanceInAnyOrder) {
    // The exact positions are expected even where another choice balances as well: in {3, 1, 1, 2,
    // 3}, positions 0 and 3 also make 5, but 3 and 4 are wanted. A change to the search that keeps
    // the balance can still fail here.
    const SplitCase cases[] = {
        {"reordered to fit a C60", {1000, 1000, 800, 800}, 1800, SplitStatus::fits, {1, 3}, 1800, 1800, 1800},
        {"exact halves", {3, 1, 1, 2, 3}, std::nullopt, SplitStatus::fits, {3, 4}, 5, 5, 5},
        {"odd total: side A one second longer", {3, 1, 1, 2, 4}, std::nullopt, SplitStatus::fits, {3, 4}, 6, 5, 6},
        {"balance beats order", {21, 24, 20}, std::nullopt, SplitStatus::fits, {0, 2}, 41, 24, 41},
        {"too long for the tape: the best balance's longer side", {1000, 1000, 1000}, 1800, SplitStatus::tooLong,
         {1, 2}, 2000, 1000, 2000},
        {"one track longer than half", {5000, 10, 20}, std::nullopt, SplitStatus::fits, {0}, 5000, 30, 5000},
        {"unknown lengths stay on side A", {0, 60, 60}, std::nullopt, SplitStatus::fits, {0, 2}, 60, 60, 60},
        {"no tracks", {}, std::nullopt, SplitStatus::fits, {}, 0, 0, 0},
    };
    for (const SplitCase& c : cases) check(c, SplitMode::fit);
}

TEST(SideSplit, FitSearchesExactlyWhereGreedyFillingFails) {
    // Largest-first filling puts 7+... on one side and misses 8+7 = 15 against 5+5+5 = 15.
    const SideSplit split = splitSides({8, 7, 5, 5, 5}, SplitMode::fit, 15);
    // Longest first, each to the shorter side, ends at 8 + 5 = 13 against 7 + 5 + 5 = 17, which is
    // over the limit of 15.
    ASSERT_EQ(split.status, SplitStatus::fits);
    EXPECT_EQ(split.secondsA, 15);
    EXPECT_EQ(split.secondsB, 15);
}

TEST(SideSplit, FitOfAPlaylistOfFullLengthAlbumsStaysExact) {
    // 200 tracks of 3 to 7 minutes: the search covers half the total, not every subset.
    std::vector<long> seconds;
    long total = 0;
    for (int i = 0; i < 200; ++i) {
        // The remainder runs from 0 to 240, so the lengths lie between 180 and 420 seconds and are
        // the same at each run.
        seconds.push_back(180 + (i * 37) % 241);
        total += seconds.back();
    }
    const SideSplit split = splitSides(seconds, SplitMode::fit, std::nullopt);
    EXPECT_EQ(split.secondsA + split.secondsB, total);
    // In whole seconds the best balance differs by 0 for an even total and by 1 for an odd one;
    // the next check gives the odd second to side A.
    EXPECT_LE(split.secondsA - split.secondsB, 1);
    EXPECT_GE(split.secondsA, split.secondsB);
    long sumB = 0;
    // Adding up side B from its positions catches totals that do not belong to the tracks
    // returned.
    for (const std::size_t i : split.sideB) sumB += seconds[i];
    EXPECT_EQ(sumB, split.secondsB);
}

// Lengths so long that an exact search would need gigabytes (20,000 tracks
// of ten hours) are split longest first, in bounded memory: every track on
// one side, and the balance within the longest track.
TEST(SideSplit, FitOfHugeLengthsIsBoundedAndStillBalanced) {
    const struct {
        const char* name;
        std::vector<long> seconds;
        std::optional<long> side;
    } cases[] = {
        {"equal ten-hour tracks on a C90", std::vector<long>(20000, 35999), 2700},
        {"mixed lengths without a tape", [] {
             std::vector<long> seconds;
             for (int i = 0; i < 20000; ++i) seconds.push_back(1000 + (i * 7919L) % 35000);
             return seconds;
         }(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SideSplit split = splitSides(c.seconds, SplitMode::fit, c.side);
        long total = 0;
        for (const long s : c.seconds) total += s;
        // When each track goes to the shorter side, it either narrows the gap or turns it round by
        // no more than its own length, so the longest track bounds the difference.
        const long longest = *std::max_element(c.seconds.begin(), c.seconds.end());
        EXPECT_EQ(split.sideA.size() + split.sideB.size(), c.seconds.size());
        EXPECT_EQ(split.secondsA + split.secondsB, total);
        EXPECT_GE(split.secondsA, split.secondsB);
        EXPECT_LE(split.secondsA - split.secondsB, longest);
        EXPECT_EQ(split.neededSeconds, split.secondsA);
        EXPECT_EQ(split.status, c.side && split.secondsA > *c.side ? SplitStatus::tooLong : SplitStatus::fits);
        long sumB = 0;
        for (const std::size_t i : split.sideB) sumB += c.seconds[i];
        EXPECT_EQ(sumB, split.secondsB);
    }
    // Equal tracks can be halved exactly, 10,000 a side, which the looser bound above does not
    // demand. Each side is far over 2700 seconds, so the status is tooLong while the split is
    // still complete.
    const SideSplit equal = splitSides(std::vector<long>(20000, 35999), SplitMode::fit, 2700);
    EXPECT_EQ(equal.secondsA, 10000L * 35999);
    EXPECT_EQ(equal.status, SplitStatus::tooLong);
}

}  // namespace
