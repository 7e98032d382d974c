/*
 * Checks the padding that lets side B start in a fixed column behind side A. The first test drives
 * padRow on single rows of chosen lengths; the fixture tests run padSideAColumn over a whole Label
 * and compare rows with what they held before. Expected text is built as the old text plus a
 * computed run of spaces, so a cut, a shifted character or a wrong count shows up. Titles in row 0
 * and the whole of side B must come through unchanged.
 */
#include "label/column_alignment.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "label/label.h"
#include "support/fakes.h"

namespace {

std::string text(const String& s) { return std::string(s.chars(), s.length()); }

struct PadCase {
    const char* name;
    std::string before;
    // 37 for rows shorter than the column, otherwise one more than before, except at
    // String::kMaxLength, where no room for a space is left and the length stays.
    std::size_t lengthAfter;
};

TEST(PadRowTest, PadsToTheColumnOrAddsOneSpace) {
    const std::vector<PadCase> cases = {
        {"empty", "", 37},
        {"one character", "a", 37},
        {"half a column", std::string(18, 'h'), 37},
        {"one short of the column", std::string(36, 'x'), 37},
        {"exactly the column", std::string(37, 'x'), 38},
        {"one past the column", std::string(38, 'x'), 39},
        {"well past the column", std::string(50, 'x'), 51},
        {"trailing spaces count", "abc  ", 37},
        {"leading spaces count", "   ab", 37},
        {"only spaces", std::string(10, ' '), 37},
        // Longer than a plain copy keeps: the row is extended, never cut.
        {"past a plain copy", std::string(String::kDefaultCount + 1, 'x'), String::kDefaultCount + 2},
        {"already the longest text", std::string(String::kMaxLength, 'x'), String::kMaxLength},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole text: a plain construction would keep only kDefaultCount characters.
        String row(c.before.c_str(), 0, static_cast<std::uint16_t>(c.before.size()));
        padRow(row);
        const std::string after = text(row);
        // Has to be fatal: for a row that came out shorter than before, the substr below would
        // start past the end and throw.
        ASSERT_EQ(after.size(), c.lengthAfter);
        // The row's own text stays in front, untouched; only spaces follow.
        EXPECT_EQ(after.substr(0, c.before.size()), c.before);
        EXPECT_EQ(after.substr(c.before.size()), std::string(c.lengthAfter - c.before.size(), ' '));
    }
}

class PadSideAColumnTest : public ::testing::Test {
protected:
    String& row(int side, int index) { return label.row(side, index); }

    Label label;
};

TEST_F(PadSideAColumnTest, PadsSideABodyRowsOnly) {
    // A mix of filled and never-filled rows on both sides, of every length class.
    std::vector<std::string> sideA(kRowsPerSide), sideB(kRowsPerSide);
    // Row i gets its number and i letters, so lengths climb through the column width: row 32 has
    // 35 characters and is filled to 37, row 34 has exactly 37 and becomes 38.
    for (int i = 0; i < kRowsPerSide; ++i) {
        if (i % 3 == 0) continue;  // left empty, as a row no side file reached
        sideA[i] = "A" + std::to_string(i) + std::string(i, 'a');
        sideB[i] = "B" + std::to_string(i) + " ";
    }
    // Set after the loop, which leaves row 0 empty; both are shorter than the column, so padding a
    // title by mistake would change it.
    sideA[0] = "Title of side A";
    sideB[0] = "Title of side B";
    for (int i = 0; i < kRowsPerSide; ++i) {
        row(kSideA, i) = sideA[i].c_str();
        row(kSideB, i) = sideB[i].c_str();
    }

    padSideAColumn(label);

    EXPECT_EQ(text(row(kSideA, 0)), sideA[0]);
    for (int i = 1; i < kRowsPerSide; ++i) {
        SCOPED_TRACE("side A row " + std::to_string(i));
        const std::string& before = sideA[i];
        const std::size_t expected = before.size() < kColumnWidth ? kColumnWidth : before.size() + 1;
        const std::string after = text(row(kSideA, i));
        ASSERT_EQ(after.size(), expected);
        EXPECT_EQ(after, before + std::string(expected - before.size(), ' '));
    }
    for (int i = 0; i < kRowsPerSide; ++i) {
        SCOPED_TRACE("side B row " + std::to_string(i));
        EXPECT_EQ(text(row(kSideB, i)), sideB[i]);
    }
}

TEST_F(PadSideAColumnTest, EmptySheetGivesColumnsOfSpacesAndKeepsTitlesEmpty) {
    padSideAColumn(label);
    EXPECT_EQ(row(kSideA, 0).length(), 0);
    for (int i = 1; i < kRowsPerSide; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(text(row(kSideA, i)), std::string(kColumnWidth, ' '));
        EXPECT_EQ(row(kSideB, i).length(), 0);
    }
}

// The second pass finds rows of 37 characters, already at the column, and adds one space to make
// 38. Padding is therefore not repeatable: run twice on a sheet, it moves side B to the right.
TEST_F(PadSideAColumnTest, EachPassAddsAtLeastOneSpace) {
    padSideAColumn(label);
    padSideAColumn(label);
    for (int i = 1; i < kRowsPerSide; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(text(row(kSideA, i)), std::string(kColumnWidth + 1, ' '));
    }
    EXPECT_EQ(row(kSideA, 0).length(), 0);
}

}  // namespace
