/*
 * Fixes the layout and defaults of LabelSheet, a plain value holding the rows of both sides in one
 * array, a group name and a row count. Access by side and row goes through sideSlot, so the two
 * ways of reaching a row must agree.
 */
#include "label/label_sheet.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelSheet, StartsWithEightyEmptyRowsNoGroupAndNoRows) {
    const LabelSheet sheet;
    ASSERT_EQ(sheet.sideRows.size(), 80u);
    for (std::size_t slot = 0; slot < sheet.sideRows.size(); ++slot) EXPECT_STREQ(sheet.sideRows[slot].chars(), "") << slot;
    EXPECT_STREQ(sheet.groupName.chars(), "none");
    EXPECT_FALSE(sheet.hasGroup());
    EXPECT_EQ(sheet.rowCount, 0);
}

TEST(LabelSheet, SlotsAreSideMajor) {
    // A slot is side * 40 + row: side B, row 1 is 40 + 1 = 41. Row 39 of side A and row 0 of side
    // B are neighbours in the array.
    const struct {
        int side, row, slot;
    } cases[] = {{kSideA, 0, 0}, {kSideA, 39, 39}, {kSideB, 0, 40}, {kSideB, 1, 41}, {kSideB, 39, 79}};
    for (const auto& c : cases) EXPECT_EQ(sideSlot(c.side, c.row), c.slot) << c.side << "/" << c.row;
    LabelSheet sheet;
    sheet.row(kSideB, 1) = "x";
    EXPECT_STREQ(sheet.sideRows[41].chars(), "x");
}

// The comparison is exact in case and blanks, and an empty name still counts as a group.
TEST(LabelSheet, OnlyExactlyNoneMeansNoGroup) {
    const struct {
        const char* name;
        bool hasGroup;
    } cases[] = {{"none", false}, {"None", true}, {"none ", true}, {"", true}, {"The Band", true}};
    for (const auto& c : cases) {
        LabelSheet sheet;
        sheet.groupName = c.name;
        EXPECT_EQ(sheet.hasGroup(), c.hasGroup) << '"' << c.name << '"';
    }
}

TEST(LabelSheet, SheetsAreIndependentValues) {
    LabelSheet first;
    first.row(kSideA, 1) = "Track";
    first.groupName = "Band";
    first.rowCount = 3;
    const LabelSheet copy = first;
    // Changing the original after copying shows that the copy shares no row storage with it.
    first.row(kSideA, 1) = "Changed";
    EXPECT_STREQ(copy.row(kSideA, 1).chars(), "Track");
    EXPECT_STREQ(copy.groupName.chars(), "Band");
    EXPECT_EQ(copy.rowCount, 3);
    EXPECT_EQ(LabelSheet().rowCount, 0);
}

}  // namespace
