// Headings fitted to their width, with real fonts.

#include <gtest/gtest.h>

#include <string>

#include "card/card_measures.h"
#include "card/heading_fit.h"

namespace {

class HeadingFitTest : public ::testing::Test {
protected:
    // The width text takes on one line at size, bold.
    double widthAt(const std::string& text, double size) const { return type.set(text, {size, true}).width; }

    card::CardTypesetter setter{"DejaVu Sans"};
    card::TypesetMemo type{setter};
};

TEST_F(HeadingFitTest, OneLineAtTheLargestSizeThatFits) {
    const std::string text = "The Night Rollers";
    const double full = widthAt(text, card::kGroupSize);

    const card::Heading roomy = card::fitHeading(type, text, true, card::kGroupSize, full + 1);
    EXPECT_EQ(roomy.size, card::kGroupSize);
    EXPECT_EQ(roomy.box.lines, 1);

    const card::Heading tight = card::fitHeading(type, text, true, card::kGroupSize, full * 0.7);
    EXPECT_LT(tight.size, card::kGroupSize);
    EXPECT_EQ(tight.box.lines, 1);
    EXPECT_LE(tight.box.width, full * 0.7);
    EXPECT_GT(widthAt(text, tight.size + card::kTitleSizeStep), full * 0.7) << "one step larger would not fit";
}

TEST_F(HeadingFitTest, TooLongEvenAtTheLeastSizeIsWrappedThere) {
    const std::string text = "A heading far too long to stand on one line of a narrow column";
    const double width = widthAt(text, card::kLeastTitleSize) / 3;
    const card::Heading heading = card::fitHeading(type, text, true, card::kSideTitleSize, width);
    EXPECT_EQ(heading.size, card::kLeastTitleSize);
    EXPECT_GT(heading.box.lines, 1);
    EXPECT_LE(heading.box.width, width + 1e-9);
}

TEST_F(HeadingFitTest, TwoLinesRatherThanFarBelowItsSize) {
    const std::string text = "Summer Drive Mix Nineteen Eighty Seven";
    // One line would need half the size; two lines hold it at a size far closer to the largest.
    const double width = widthAt(text, card::kSideTitleSize) * 0.55;
    const card::Heading one = card::fitHeading(type, text, true, card::kSideTitleSize, width);
    ASSERT_LT(one.size, card::kSideTitleSize * card::kLeastOneLineShare);
    const card::Heading two = card::fitHeading(type, text, true, card::kSideTitleSize, width, card::HeadingLines::twoAtMost);
    EXPECT_GT(two.size, one.size);
    EXPECT_EQ(two.box.lines, card::kMostHeadingLines);

    // Close to its size on one line, a heading keeps to one line however it may be set.
    const double nearly = widthAt(text, card::kSideTitleSize) * 0.95;
    const card::Heading kept = card::fitHeading(type, text, true, card::kSideTitleSize, nearly, card::HeadingLines::twoAtMost);
    EXPECT_EQ(kept.box.lines, 1);
    EXPECT_EQ(kept.size, card::fitHeading(type, text, true, card::kSideTitleSize, nearly).size);
}

}  // namespace
