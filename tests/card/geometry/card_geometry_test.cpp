/*
 * Checks the figures behind a card's shape and the reading of lengths from text, with the results
 * in points. A style found by name hands over its panels, CardShape stacks them from the top to
 * get the height, panel tops and folds, and readPanels lays heights given as text over a style's
 * panels. A lookup or reading can come back empty, so the table-driven tests assert success before
 * they look inside. The tests share helpers and constants but no state.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "card/geometry/card_geometry.h"

namespace {

// Lengths are checked to a tenth of a millimetre.
constexpr double kTolerance = 0.1 * document::kPointsPerMillimetre;
constexpr double kInch = document::kPointsPerInch;

using document::PanelRole;

// Every style's panels from the top: their roles and heights.
TEST(CardStyles, TablePanels) {
    struct StyleCase {
        const char* name;
        // The length of this list is also the number of panels the style must have.
        std::vector<std::pair<PanelRole, double>> panels;  // inches
    };
    const StyleCase cases[] = {
        {"jcard", {{PanelRole::cover, 2.5625}, {PanelRole::spine, 0.5}, {PanelRole::flap, 1.0}}},
        {"short", {{PanelRole::cover, 2.5625}, {PanelRole::spine, 0.5}, {PanelRole::flap, 0.6}}},
        {"ucard", {{PanelRole::cover, 2.5625}, {PanelRole::spine, 0.5}, {PanelRole::lists, 2.5625}}},
        {"4panel", {{PanelRole::flap, 1.0}, {PanelRole::spine, 0.5}, {PanelRole::cover, 2.5625}, {PanelRole::lists, 2.4375}}},
        {"5panel",
         {{PanelRole::flap, 1.0},
          {PanelRole::spine, 0.5},
          {PanelRole::cover, 2.5625},
          {PanelRole::lists, 2.4375},
          {PanelRole::lists, 2.65625}}},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto style = document::cardStyleNamed(c.name);
        ASSERT_TRUE(style);
        // Asserted rather than expected, because the loop below indexes the style's items by the
        // table's length.
        ASSERT_EQ(static_cast<std::size_t>(style->panels.count), c.panels.size());
        for (std::size_t i = 0; i < c.panels.size(); ++i) {
            EXPECT_EQ(style->panels.items[i].role, c.panels[i].first) << i;
            // Both sides are in points: 2.5625in is 184.5pt, and the tolerance allows about 0.28pt
            // either way.
            EXPECT_NEAR(style->panels.items[i].height, c.panels[i].second * kInch, kTolerance) << i;
        }
        // Every style fits the tallest card --panels allows.
        EXPECT_LE(style->panels.total(), document::kMostCardHeight);
    }
    // The order of the styles matters too: jcard comes first here and in the list of names below.
    EXPECT_EQ(document::cardStyles().front().name, "jcard");
    EXPECT_EQ(document::cardStyleNamed("JCARD")->name, "jcard") << "in any letter case";
    EXPECT_FALSE(document::cardStyleNamed(""));
    EXPECT_EQ(document::cardStyleNames(), "jcard, short, ucard, 4panel or 5panel");
}

// A panel's top is the sum of the heights above it, so the third starts at 2.5625 + 0.5 =
// 3.0625in. Folds lie at the tops of the panels after the first, which gives three panels two
// folds.
TEST(CardShape, PanelsAndFoldsStackFromTheTop) {
    const document::CardShape shape{document::kCardWidth, document::cardStyleNamed("jcard")->panels};
    EXPECT_NEAR(shape.width, 4.0 * kInch, kTolerance);
    EXPECT_NEAR(shape.height(), 4.0625 * kInch, kTolerance);
    EXPECT_NEAR(shape.panelTop(0), 0, kTolerance);
    EXPECT_NEAR(shape.panelTop(1), 2.5625 * kInch, kTolerance);
    EXPECT_NEAR(shape.panelTop(2), 3.0625 * kInch, kTolerance);
    EXPECT_NEAR(shape.panelHeight(2), 1.0 * kInch, kTolerance);
    ASSERT_EQ(shape.folds().size(), 2u);
    EXPECT_NEAR(shape.folds()[0], 2.5625 * kInch, kTolerance);
    EXPECT_NEAR(shape.folds()[1], 3.0625 * kInch, kTolerance);

    const document::CardShape five{document::kCardWidth, document::cardStyleNamed("5panel")->panels};
    EXPECT_NEAR(five.height(), 9.15625 * kInch, kTolerance);
    ASSERT_EQ(five.folds().size(), 4u);
    // The last fold is the fifth panel's top: 1 + 0.5 + 2.5625 + 2.4375 = 6.5in.
    EXPECT_NEAR(five.folds()[3], 6.5 * kInch, kTolerance);
    // Panels count from 0 at the top. A role may occur twice, as lists does here, or be absent,
    // which gives nullopt and not an index.
    EXPECT_EQ(five.firstPanelOf(PanelRole::cover), 2);
    EXPECT_EQ(five.panelsOf(PanelRole::lists), (std::vector<int>{3, 4}));
    EXPECT_EQ(shape.firstPanelOf(PanelRole::lists), std::nullopt);
}

// A length is a number with a lower-case unit directly after it and nothing before or behind. A
// bare number is refused, as are nan and a number too large for a double, such as 1e400.
TEST(ReadLength, Units) {
    struct LengthCase {
        const char* text;
        // Empty where the text must be refused.
        std::optional<double> millimetres;
    };
    const LengthCase cases[] = {
        {"1in", 25.4},   {"0.5in", 12.7}, {"12.7mm", 12.7}, {"1.27cm", 12.7}, {"36pt", 12.7},
        {"1", {}},       {"in", {}},      {"1inch", {}},    {"1 in", {}},     {"1IN", {}},
        {"x1mm", {}},    {"1.2.3mm", {}}, {"", {}},         {"1e400in", {}},  {"nanmm", {}},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> points = document::readLength(c.text);
        ASSERT_EQ(points.has_value(), c.millimetres.has_value());
        if (points) {
            // Converted back to compare in millimetres: 36pt is half an inch, so 12.7. The 0.001
            // here is much tighter than kTolerance.
            EXPECT_NEAR(*points / document::kPointsPerMillimetre, *c.millimetres, 0.001);
        }
    }
}

// Dereferences the lookup unchecked, so it takes known style names only. The panels come back by
// value.
document::Panels panelsOf(const char* style) { return document::cardStyleNamed(style)->panels; }

// The heights given replace the style's, its roles stay.
TEST(ReadPanels, GoodValues) {
    struct GoodCase {
        const char* text;
        const char* style;
        std::vector<double> millimetres;
    };
    // Units may be mixed within one value: 65mm,1.27cm,72pt reads as 65, 12.7 and 25.4mm.
    const GoodCase cases[] = {
        {"2.5in,0.4in,0.6in", "jcard", {63.5, 10.16, 15.24}},
        {"65mm,1.27cm,72pt", "short", {65, 12.7, 25.4}},
        {"1in,0.5in,2in,2in", "4panel", {25.4, 12.7, 50.8, 50.8}},
        {"1in,0.5in,2in,2in,2in", "5panel", {25.4, 12.7, 50.8, 50.8, 50.8}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto reading = document::readPanels(c.text, panelsOf(c.style));
        ASSERT_TRUE(reading.panels) << reading.error;
        ASSERT_EQ(static_cast<std::size_t>(reading.panels->count), c.millimetres.size());
        for (std::size_t i = 0; i < c.millimetres.size(); ++i) {
            EXPECT_NEAR(reading.panels->items[i].height, c.millimetres[i] * document::kPointsPerMillimetre, kTolerance);
            EXPECT_EQ(reading.panels->items[i].role, panelsOf(c.style).items[i].role);
        }
    }
}

TEST(ReadPanels, BadValuesSayWhatIsWrong) {
    struct BadCase {
        const char* text;
        const char* style;
        const char* error;
    };
    // The wording follows the style whose panels are passed in: the 4panel and 5panel cases below
    // get their own count, names and sample heights.
    const char* three = "three panel heights FRONT,SPINE,BACK are needed, such as 2.5625in,0.5in,1in";
    // An empty field gets the message about the count, even in 2.5in,,1in, which has two commas as
    // it should. A height that reads well is then held to 1mm to 5in, and 100in is reported as
    // that panel's fault, not the total's. The sum matters once each height passes: 5 + 3 + 2.5 =
    // 10.5in is over the 10in limit.
    const BadCase cases[] = {
        {"", "jcard", three},
        {"2.5in,0.5in", "jcard", three},
        {"2.5in,0.5in,1in,1in", "jcard", three},
        {"2.5in,,1in", "jcard", three},
        {"2.5in,0.5in,1in,", "jcard", three},
        {"2.5in,0.5in,1in", "4panel",
         "four panel heights FLAP,SPINE,FRONT,INSIDE are needed, such as 1in,0.5in,2.5625in,2.4375in"},
        {"1in,0.5in,2in,2in", "5panel",
         "five panel heights FLAP,SPINE,FRONT,INSIDE,FIFTH are needed, such as 1in,0.5in,2.5625in,2.4375in,2.65625in"},
        {"2.5,0.5in,1in", "jcard", "the front height '2.5' needs a number and a unit: in, mm, cm or pt"},
        {"2.5in,0.5ft,1in", "jcard", "the spine height '0.5ft' needs a number and a unit: in, mm, cm or pt"},
        {"2.5in,0.5in,-1in", "jcard", "the back height '-1in' is outside 1mm to 5in"},
        {"0in,0.5in,1in", "jcard", "the front height '0in' is outside 1mm to 5in"},
        {"2.5in,0.5in,100in", "jcard", "the back height '100in' is outside 1mm to 5in"},
        {"1in,0.5in,2in,2in,0in", "5panel", "the fifth panel height '0in' is outside 1mm to 5in"},
        {"5in,3in,2.5in", "jcard", "the panels add up to 10.5in, more than the 10in a card may have"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto reading = document::readPanels(c.text, panelsOf(c.style));
        EXPECT_FALSE(reading.panels);
        EXPECT_EQ(reading.error, c.error);
    }
}

}  // namespace
