#include "app/label_sheet.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The sheet as it stood before the first test ran, taken by a global test
// environment so that other tests, which fill the sheet, cannot change it.
struct SheetSnapshot {
    std::vector<std::string> rows;
    std::string group;
    int rowCount = -1;
};
SheetSnapshot atStart;

class SnapshotEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        for (const String& row : sideRows) atStart.rows.emplace_back(row.chars());
        atStart.group = groupName.chars();
        atStart.rowCount = rowCount;
    }
};

[[maybe_unused]] ::testing::Environment* const kSnapshot =
    ::testing::AddGlobalTestEnvironment(new SnapshotEnvironment);

TEST(LabelSheet, StartsWithEightyEmptyRowsNoGroupAndNoRows) {
    ASSERT_EQ(atStart.rows.size(), 80u);
    for (std::size_t slot = 0; slot < atStart.rows.size(); ++slot) EXPECT_EQ(atStart.rows[slot], "") << slot;
    EXPECT_EQ(atStart.group, "none");
    EXPECT_EQ(atStart.rowCount, 0);
}

TEST(LabelSheet, SlotsAreSideMajor) {
    const struct {
        int side, row, slot;
    } cases[] = {{kSideA, 0, 0}, {kSideA, 39, 39}, {kSideB, 0, 40}, {kSideB, 1, 41}, {kSideB, 39, 79}};
    for (const auto& c : cases) EXPECT_EQ(sideSlot(c.side, c.row), c.slot) << c.side << "/" << c.row;
}

}  // namespace
