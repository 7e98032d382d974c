/*
 * Checks how a requested font name becomes the family to draw with and the warning that goes with
 * it. The first test asks the fonts installed on the machine, so DejaVu Sans Mono and DejaVu Serif
 * must be there; the other two need no particular font. One of them matches a name against a plain
 * list of family names, and the last hands chooseFont a lookup of its own that records the names
 * it is asked for. Each test walks a table of cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/font_choice.h"

namespace {

TEST(FontChoice, FoundFamiliesAndTheFallback) {
    struct FontCase {
        const char* requested;
        const char* family;
        const char* warning;
    };
    // An empty warning stands for a family that was found. "Mono:bold" is taken whole as a name,
    // not split at the colon into family and style as a fontconfig pattern would be, so it ends at
    // the fallback.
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

TEST(FontChoice, MatchAmongAFontsFamilyNames) {
    struct MatchCase {
        std::vector<std::string> families;
        const char* name;
        const char* family;
        // False when no name in the list equals the one asked for, ignoring case; family is then
        // the first of the list, or empty when the list is empty.
        bool exact;
    };
    const MatchCase cases[] = {
        {{"DejaVu Sans"}, "DejaVu Sans", "DejaVu Sans", true},
        {{"DejaVu Sans"}, "DEJAVU SANS", "DejaVu Sans", true},
        // A font known by several names matches any of them, and is named by the one asked for.
        {{"Noto Sans CJK JP", "Noto Sans CJK JP Regular"}, "noto sans cjk jp regular", "Noto Sans CJK JP Regular", true},
        {{"DejaVu Sans", "DejaVu Sans Book"}, "Sans", "DejaVu Sans", false},
        {{}, "Sans", "", false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const draw::FontMatch match = draw::matchAmong(c.families, c.name);
        EXPECT_EQ(match.family, c.family);
        EXPECT_EQ(match.exact, c.exact);
    }
}

// The choice itself, apart from any lookup: the fallback is tried only when
// the family asked for is missing and is another name.
TEST(FontChoice, TriesTheFallbackOnlyWhenNeeded) {
    struct ChoiceCase {
        const char* requested;
        const char* fallback;
        const char* family;
        const char* warning;
        std::vector<std::string> looked;
    };
    const ChoiceCase cases[] = {
        {"Found", "Usual", "Found", "", {"Found"}},
        {"Missing", "Usual", "Usual", "font 'Missing' not found; using Usual", {"Missing", "Usual"}},
        {"Missing", "Gone", "Offered", "font 'Missing' not found; using Offered", {"Missing", "Gone"}},
        {"Gone", "Gone", "Offered", "font 'Gone' not found; using Offered", {"Gone"}},
        // Never "using Gone" when Gone is not there: what the lookup offers for it.
        {"Empty", "Gone", "Offered", "font 'Empty' not found; using Offered", {"Empty", "Gone"}},
        {"Empty", "Nothing", "", "no font to draw with: fontconfig offers none", {"Empty", "Nothing"}},
        {"Empty", "Empty", "", "no font to draw with: fontconfig offers none", {"Empty"}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.requested);
        std::vector<std::string> looked;
        // Gives the three answers a lookup can have: the very family, nothing at all, or another
        // family offered instead. For "Empty" with the fallback "Gone", the first call returns no
        // family and the second offers "Offered", which is what the choice and its warning must
        // name.
        const draw::FontLookup lookup = [&looked](const std::string& name) -> draw::FontMatch {
            looked.push_back(name);
            if (name == "Found" || name == "Usual") return {name, true};
            if (name == "Empty" || name == "Nothing") return {};
            return {"Offered", false};
        };
        const draw::FontChoice choice = draw::chooseFont(c.requested, c.fallback, lookup);
        EXPECT_EQ(choice.family, c.family);
        EXPECT_EQ(choice.warning, c.warning);
        // The order and number of calls count too: a found family ends the search after one call,
        // and a fallback equal to the requested name is not looked up again.
        EXPECT_EQ(looked, c.looked);
    }
}

}  // namespace
