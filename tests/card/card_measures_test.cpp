// The card's measures: the areas text is set in and sizes as messages write them.

#include <gtest/gtest.h>

#include "card/card_measures.h"

namespace {

// Left and right are measured from the card's edges, but top and bottom from the panel's own, so a
// panel lower on the card must include its offset.
TEST(CardMeasuresTest, TextKeepsTheInnerMarginOfItsPanel) {
    const document::CardShape card{document::kCardWidth, document::cardStyleNamed("jcard")->panels};
    for (const document::Panel panel : {document::Panel::front, document::Panel::spine, document::Panel::back}) {
        SCOPED_TRACE(static_cast<int>(panel));
        const card::Area area = card::inside(card, panel);
        EXPECT_DOUBLE_EQ(area.left, card::kInnerMargin);
        EXPECT_DOUBLE_EQ(area.right(), card.width - card::kInnerMargin);
        EXPECT_DOUBLE_EQ(area.top, card.panelTop(panel) + card::kInnerMargin);
        EXPECT_DOUBLE_EQ(area.bottom(), card.panelTop(panel) + card.panelHeight(panel) - card::kInnerMargin);
    }
}

// Point sizes drop trailing zeros, while inches keep two decimals. Inches are points divided by
// 72: 30.24 gives 0.42, and 0.1 gives about 0.0014, which is written as 0.00 rather than left out.
TEST(CardMeasuresTest, SizesAsMessagesWriteThem) {
    EXPECT_EQ(card::pointSize(8.0), "8pt");
    EXPECT_EQ(card::pointSize(6.5), "6.5pt");
    EXPECT_EQ(card::pointSize(5.25), "5.25pt");
    EXPECT_EQ(card::inches(72.0), "1.00in");
    EXPECT_EQ(card::inches(30.24), "0.42in");
    EXPECT_EQ(card::inches(0.1), "0.00in");
}

}  // namespace
