/*
 * Pins down the Label sheet as a plain value: its starting state, the place of a side and row in
 * the single array of slots, the group name that stands for no group, and copies that do not share
 * text.
 */
#include "label/label.h"

#include <gtest/gtest.h>

namespace {

TEST(Label, StartsWithEightyEmptyRowsNoGroupAndNoRows) {
    const Label label;
    ASSERT_EQ(label.sideRows.size(), 80u);
    for (std::size_t slot = 0; slot < label.sideRows.size(); ++slot) EXPECT_STREQ(label.sideRows[slot].chars(), "") << slot;
    EXPECT_STREQ(label.groupName.chars(), "none");
    EXPECT_FALSE(label.hasGroup());
    EXPECT_EQ(label.rowCount, 0);
}

// Side B follows the 40 rows of side A, so its row 1 is 40 + 1 = slot 41.
TEST(Label, SlotsAreSideMajor) {
    const struct {
        int side, row, slot;
    } cases[] = {{kSideA, 0, 0}, {kSideA, 39, 39}, {kSideB, 0, 40}, {kSideB, 1, 41}, {kSideB, 39, 79}};
    for (const auto& c : cases) EXPECT_EQ(sideSlot(c.side, c.row), c.slot) << c.side << "/" << c.row;
    Label label;
    label.row(kSideB, 1) = "x";
    EXPECT_STREQ(label.sideRows[41].chars(), "x");
}

// The comparison is exact: another letter case, a trailing space or an empty name all count as a
// group.
TEST(Label, OnlyExactlyNoneMeansNoGroup) {
    const struct {
        const char* name;
        bool hasGroup;
    } cases[] = {{"none", false}, {"None", true}, {"none ", true}, {"", true}, {"The Band", true}};
    for (const auto& c : cases) {
        Label label;
        label.groupName = c.name;
        EXPECT_EQ(label.hasGroup(), c.hasGroup) << '"' << c.name << '"';
    }
}

TEST(Label, SheetsAreIndependentValues) {
    Label first;
    first.row(kSideA, 1) = "Track";
    first.groupName = "Band";
    first.rowCount = 3;
    const Label copy = first;
    first.row(kSideA, 1) = "Changed";
    EXPECT_STREQ(copy.row(kSideA, 1).chars(), "Track");
    EXPECT_STREQ(copy.groupName.chars(), "Band");
    EXPECT_EQ(copy.rowCount, 3);
    EXPECT_EQ(Label().rowCount, 0);
}

}  // namespace
