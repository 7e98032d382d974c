// The card's measures: the areas text is set in and sizes as messages write them.

#include <gtest/gtest.h>

#include "card/card_measures.h"

namespace {

// An eighth of an inch inside the trim, a sixteenth inside a fold.
TEST(CardMeasuresTest, TextKeepsTheTrimAndFoldMarginsOfItsPanel) {
    const document::CardShape card{document::kCardWidth, document::cardStyleNamed("jcard")->panels};
    struct PanelCase {
        int panel;
        double topMargin, bottomMargin;
    };
    const PanelCase cases[] = {
        {0, 9.0, 4.5},  // front
        {1, 4.5, 4.5},  // spine
        {2, 4.5, 9.0},  // back flap
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.panel);
        const card::Area area = card::inside(card, c.panel);
        EXPECT_DOUBLE_EQ(area.left, 9.0);
        EXPECT_DOUBLE_EQ(area.right(), card.width - 9.0);
        EXPECT_DOUBLE_EQ(area.top, card.panelTop(c.panel) + c.topMargin);
        EXPECT_DOUBLE_EQ(area.bottom(), card.panelTop(c.panel) + card.panelHeight(c.panel) - c.bottomMargin);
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
