// Choosing the card's family as Pango finds fonts, with the real fonts the
// scripts install.

#include <gtest/gtest.h>

#include <pango/pangofc-font.h>

#include <string>

#include "card/card_text.h"

namespace {

// The family of the font the first character of box is drawn in.
std::string familyDrawn(const card::TextBox& box) {
    const PangoLayoutLine* line = pango_layout_get_line_readonly(box.layout.get(), 0);
    if (line == nullptr || line->runs == nullptr) return {};
    PangoFont* font = static_cast<PangoGlyphItem*>(line->runs->data)->item->analysis.font;
    PangoFontDescription* description = pango_font_describe(font);
    std::string family = pango_font_description_get_family(description);
    pango_font_description_free(description);
    return family;
}

TEST(CardTypesetter, ChoosesTheFamilyAndSetsLaterTextInIt) {
    struct FamilyCase {
        const char* requested;
        const char* fallback;
        const char* family;
        const char* warning;
    };
    const FamilyCase cases[] = {
        {"DejaVu Serif", "DejaVu Sans", "DejaVu Serif", ""},
        {"dejavu sans mono", "DejaVu Sans", "DejaVu Sans Mono", ""},
        {"No Such Face 7", "DejaVu Sans", "DejaVu Sans", "font 'No Such Face 7' not found; using DejaVu Sans"},
        // A name with fontconfig's pattern syntax is a family name like any other.
        {"DejaVu Serif:bold", "DejaVu Sans", "DejaVu Sans", "font 'DejaVu Serif:bold' not found; using DejaVu Sans"},
        {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans", ""},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.requested);
        card::CardTypesetter type("DejaVu Sans Mono");
        const draw::FontChoice choice = type.chooseFamily(c.requested, c.fallback);
        EXPECT_EQ(choice.family, c.family);
        EXPECT_EQ(choice.warning, c.warning);
        EXPECT_EQ(familyDrawn(type.set("Side A", {8})), c.family);
        EXPECT_EQ(familyDrawn(type.set("Side A", {8, true})), c.family);
    }
}

// Neither the family nor the fallback is installed: the text is set in what
// Pango offers instead, and the warning names that.
TEST(CardTypesetter, NamesWhatStandsInForAMissingFallback) {
    card::CardTypesetter type("DejaVu Sans");
    const draw::FontChoice choice = type.chooseFamily("No Such Face 7", "No Such Fallback 8");
    ASSERT_FALSE(choice.family.empty());
    EXPECT_NE(choice.family, "No Such Face 7");
    EXPECT_EQ(choice.warning, "font 'No Such Face 7' not found; using " + choice.family);
    EXPECT_EQ(familyDrawn(type.set("Side A", {8})), choice.family);
}

// Type is sized in the page's points whatever resolution Pango assumes: a
// line of DejaVu Sans is 1.164 of its size high (at 96 dpi it would be a
// third taller), and it scales exactly with the size, bold or not.
TEST(CardTypesetter, SizesTypeInThePagesPoints) {
    constexpr double kDejaVuLineHeight = 1.164;
    card::CardTypesetter type("DejaVu Sans");
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        const card::TextBox small = type.set("Side A", {7, bold});
        const card::TextBox large = type.set("Side A", {14, bold});
        EXPECT_NEAR(small.height, 7 * kDejaVuLineHeight, 0.05);
        EXPECT_NEAR(large.height, 14 * kDejaVuLineHeight, 0.05);
        EXPECT_NEAR(large.width, 2 * small.width, 1e-6);
        EXPECT_GT(small.width, 0);
    }
}

}  // namespace
