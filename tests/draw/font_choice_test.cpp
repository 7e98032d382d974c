#include <gtest/gtest.h>

#include "draw/font_choice.h"

namespace {

TEST(FontChoice, FoundFamiliesAndTheFallback) {
    struct FontCase {
        const char* requested;
        const char* family;
        const char* warning;
    };
    const FontCase cases[] = {
        {"DejaVu Sans Mono", "DejaVu Sans Mono", ""},
        {"dejavu sans mono", "DejaVu Sans Mono", ""},
        {"DejaVu Serif", "DejaVu Serif", ""},
        {"No Such Font 9x", "DejaVu Sans Mono", "font 'No Such Font 9x' not found; using DejaVu Sans Mono"},
        {"Mono:bold", "DejaVu Sans Mono", "font 'Mono:bold' not found; using DejaVu Sans Mono"},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.requested);
        const draw::FontChoice choice = draw::chooseFont(c.requested);
        EXPECT_EQ(choice.family, c.family);
        EXPECT_EQ(choice.warning, c.warning);
    }
}

}  // namespace
