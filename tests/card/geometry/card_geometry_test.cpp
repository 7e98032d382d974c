#include <gtest/gtest.h>

#include "card/geometry/card_geometry.h"

namespace {

// Lengths are checked to a tenth of a millimetre.
constexpr double kTolerance = 0.1 * document::kPointsPerMillimetre;
constexpr double kInch = document::kPointsPerInch;

TEST(CardStyles, TableHeights) {
    struct StyleCase {
        const char* name;
        double front, spine, back;  // inches
    };
    const StyleCase cases[] = {
        {"jcard", 2.5625, 0.5, 1.0},
        {"short", 2.5625, 0.5, 0.6},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto style = document::cardStyleNamed(c.name);
        ASSERT_TRUE(style);
        EXPECT_NEAR(style->panels.front, c.front * kInch, kTolerance);
        EXPECT_NEAR(style->panels.spine, c.spine * kInch, kTolerance);
        EXPECT_NEAR(style->panels.back, c.back * kInch, kTolerance);
    }
    EXPECT_EQ(document::cardStyles().front().name, "jcard");
    EXPECT_EQ(document::cardStyleNamed("JCARD")->name, "jcard") << "in any letter case";
    EXPECT_FALSE(document::cardStyleNamed(""));
    EXPECT_EQ(document::cardStyleNames(), "jcard or short");
}

TEST(CardShape, PanelsAndFoldsStackFromTheTop) {
    const document::CardShape shape{document::kCardWidth, document::cardStyleNamed("jcard")->panels};
    EXPECT_NEAR(shape.width, 4.0 * kInch, kTolerance);
    EXPECT_NEAR(shape.height(), 4.0625 * kInch, kTolerance);
    EXPECT_NEAR(shape.panelTop(document::Panel::front), 0, kTolerance);
    EXPECT_NEAR(shape.panelTop(document::Panel::spine), 2.5625 * kInch, kTolerance);
    EXPECT_NEAR(shape.panelTop(document::Panel::back), 3.0625 * kInch, kTolerance);
    EXPECT_NEAR(shape.panelHeight(document::Panel::back), 1.0 * kInch, kTolerance);
    EXPECT_NEAR(shape.folds()[0], 2.5625 * kInch, kTolerance);
    EXPECT_NEAR(shape.folds()[1], 3.0625 * kInch, kTolerance);
}

TEST(ReadLength, Units) {
    struct LengthCase {
        const char* text;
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
            EXPECT_NEAR(*points / document::kPointsPerMillimetre, *c.millimetres, 0.001);
        }
    }
}

TEST(ReadPanels, GoodValues) {
    const auto inches = document::readPanels("2.5in,0.4in,0.6in");
    ASSERT_TRUE(inches.heights) << inches.error;
    EXPECT_NEAR(inches.heights->front, 2.5 * kInch, kTolerance);
    EXPECT_NEAR(inches.heights->spine, 0.4 * kInch, kTolerance);
    EXPECT_NEAR(inches.heights->back, 0.6 * kInch, kTolerance);

    const auto mixed = document::readPanels("65mm,1.27cm,72pt");
    ASSERT_TRUE(mixed.heights) << mixed.error;
    EXPECT_NEAR(mixed.heights->front, 65 * document::kPointsPerMillimetre, kTolerance);
    EXPECT_NEAR(mixed.heights->spine, 0.5 * kInch, kTolerance);
    EXPECT_NEAR(mixed.heights->back, 1.0 * kInch, kTolerance);
}

TEST(ReadPanels, BadValuesSayWhatIsWrong) {
    struct BadCase {
        const char* text;
        const char* error;
    };
    const BadCase cases[] = {
        {"", "three panel heights FRONT,SPINE,BACK are needed, such as 2.5625in,0.5in,1in"},
        {"2.5in,0.5in", "three panel heights FRONT,SPINE,BACK are needed, such as 2.5625in,0.5in,1in"},
        {"2.5in,0.5in,1in,1in", "three panel heights FRONT,SPINE,BACK are needed, such as 2.5625in,0.5in,1in"},
        {"2.5in,,1in", "three panel heights FRONT,SPINE,BACK are needed, such as 2.5625in,0.5in,1in"},
        {"2.5in,0.5in,1in,", "three panel heights FRONT,SPINE,BACK are needed, such as 2.5625in,0.5in,1in"},
        {"2.5,0.5in,1in", "the front height '2.5' needs a number and a unit: in, mm, cm or pt"},
        {"2.5in,0.5ft,1in", "the spine height '0.5ft' needs a number and a unit: in, mm, cm or pt"},
        {"2.5in,0.5in,-1in", "the back height '-1in' is outside 1mm to 5in"},
        {"0in,0.5in,1in", "the front height '0in' is outside 1mm to 5in"},
        {"2.5in,0.5in,100in", "the back height '100in' is outside 1mm to 5in"},
        {"5in,2in,1.5in", "the panels add up to 8.5in, more than the 8in a card may have"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto reading = document::readPanels(c.text);
        EXPECT_FALSE(reading.heights);
        EXPECT_EQ(reading.error, c.error);
    }
}

}  // namespace
