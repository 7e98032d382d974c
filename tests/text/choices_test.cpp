/*
 * Checks the helpers that look up a table row by its name and that list the names of a table in a
 * sentence. named returns the row and chosen the value paired with the name, both empty when
 * nothing matches; alternatives and choiceNames build the "a, b or c" text. spellsName is tested
 * last, for the comparison of single names.
 */
#include "text/choices.h"

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

enum class Speed { slow, fast, draft };

// fast has two names and draft has none, so a lookup can find one value by either name, and
// "draft" is unknown although the enumerator exists.
constexpr Choice<Speed> kSpeeds[] = {{"slow", Speed::slow}, {"fast", Speed::fast}, {"quick", Speed::fast}};

TEST(AlternativesTest, JoinsWithCommasAndOrBeforeTheLast) {
    // An empty name keeps its place between the commas; it is not skipped.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, ""},
        {{"a"}, "a"},
        {{"a", "b"}, "a or b"},
        {{"a", "b", "c"}, "a, b or c"},
        {{"a", "", "c", "d"}, "a, , c or d"},
    };
    for (const auto& [names, sentence] : cases) {
        SCOPED_TRACE(::testing::PrintToString(names));
        EXPECT_EQ(alternatives(names), sentence);
    }
}

TEST(AlternativesTest, NamesEachItemThroughItsProjection) {
    struct Row {
        int number;
        const char* label;
    };
    constexpr Row kRows[] = {{1, "one"}, {2, "two"}, {3, "three"}};
    EXPECT_EQ(alternatives(kRows, &Row::label), "one, two or three");
    EXPECT_EQ(alternatives(kRows, [](const Row& row) { return std::to_string(row.number * 10); }), "10, 20 or 30");
    EXPECT_EQ(choiceNames(kSpeeds), "slow, fast or quick");
}

TEST(ChoicesTest, FindsItemsByNameInAnyLetterCase) {
    struct Paper {
        const char* name;
        int width;
    };
    // The two rows named a4 differ in width, so 210 or 0 shows which of them was found.
    constexpr Paper kPapers[] = {{"a4", 210}, {"letter", 216}, {"a4", 0}};
    EXPECT_EQ(named(kPapers, "letter")->width, 216);
    EXPECT_EQ(named(kPapers, "a4")->width, 210) << "the first of two with one name";
    EXPECT_EQ(named(kPapers, "A4")->width, 210);
    EXPECT_EQ(named(kPapers, "LeTTer")->width, 216);
    EXPECT_FALSE(named(kPapers, "").has_value());
    EXPECT_FALSE(named(kPapers, "a44").has_value());
}

TEST(ChoicesTest, FindsValuesByNameInAnyLetterCase) {
    EXPECT_EQ(chosen(kSpeeds, "slow"), Speed::slow);
    EXPECT_EQ(chosen(kSpeeds, "Slow"), Speed::slow);
    EXPECT_EQ(chosen(kSpeeds, "QUICK"), Speed::fast);
    // A beginning of a name, a name with a blank after it and a non-ASCII letter in place of an
    // ASCII one are all no match.
    for (const char* unknown : {"", "slo", "slow ", "draft", "sl\xc3\xb6w"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(chosen(kSpeeds, unknown).has_value());
    }
}

// Letter case is A to Z only: the bytes of any other character must match.
TEST(ChoicesTest, SpellingIgnoresTheCaseOfAsciiLettersOnly) {
    // @ and ` are 40h and 60h, the same distance of 20h as between A and a, and so are [ and {. A
    // comparison that just ignored that bit would take them for equal, and also Ä and ä, whose
    // last UTF-8 bytes are 84h and A4h.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"a4", "a4", true},      {"A4", "a4", true},        {"utf-8", "UTF-8", true}, {"", "", true},
        {"a4", "a5", false},     {"a4", "a4 ", false},      {"", "a", false},         {"@", "`", false},
        {"[", "{", false},       {"\xc3\x84", "\xc3\xa4", false},
    };
    for (const auto& [given, name, same] : cases) {
        SCOPED_TRACE(std::string(given) + " / " + name);
        EXPECT_EQ(spellsName(given, name), same);
    }
}

}  // namespace
