#include "label/string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string text(const String& s) {
    return s.chars();
}

String longString(const std::string& source) {
    return String(source.c_str(), 0, static_cast<std::uint16_t>(source.size()));
}

// The pieces split returns, as plain strings; releases the array.
std::vector<std::string> splitInto(const String& s, const String& separator) {
    String* parts = nullptr;
    const std::uint16_t count = s.split(parts, separator);
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < count; ++i) {
        pieces.push_back(text(parts[i]));
    }
    delete[] parts;
    return pieces;
}

TEST(StringSplit, CutsAtEverySeparator) {
    struct Case {
        const char* input;
        const char* separator;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases = {
        {"a,b,,c", ",", {"a", "b", "", "c"}},
        {"a,", ",", {"a", ""}},
        {",a", ",", {"", "a"}},
        {"", ",", {""}},
        {"abc", "x", {"abc"}},
        {"aaa", "aa", {"", "a"}},
        {"one--two--", "--", {"one", "two", ""}},
        {"abc", "", {"abc"}},
        {"", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.input << "\" by \"" << c.separator << '"');
        EXPECT_EQ(splitInto(String(c.input), String(c.separator)), c.pieces);
    }
}

TEST(StringSplit, LongTextPiecesComeFromPlainCopies) {
    // Separators at 5000 and 39000 in 40000 characters; each piece is a mid,
    // which works on a copy holding only the first 10000 characters.
    std::string source(40000, 'a');
    source[5000] = ',';
    source[39000] = ',';
    const std::vector<std::string> pieces = splitInto(longString(source), String(","));
    ASSERT_EQ(pieces.size(), 3U);
    EXPECT_EQ(pieces[0], std::string(5000, 'a'));
    EXPECT_EQ(pieces[1], std::string(String::kDefaultCount - 5001, 'a'));
    EXPECT_EQ(pieces[2], "");
}

TEST(StringReplace, ReplacesFromLeftToRightUpToMax) {
    struct Case {
        const char* pattern;
        const char* replacement;
        const char* target;
        std::int16_t max;
        std::uint16_t count;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a", "b", "banana", 0, 3, "bbnbnb"},
        {"a", "b", "banana", 2, 2, "bbnbna"},
        {"a", "aa", "aa", 0, 2, "aaaa"},
        {"aa", "b", "aaa", 0, 1, "ba"},
        {"abcd", "x", "abc", 0, 0, "abc"},
        {"", "x", "abc", 0, 0, "abc"},
        {"", "x", "abc", 1, 0, "abc"},
        {"an", "", "banana", 0, 2, "ba"},
        {"na", "NA", "banana", -1, 2, "baNANA"},
        {"b", "xy", "b", 0, 1, "xy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " by " << c.replacement << " in " << c.target << " max "
                                        << c.max);
        String target(c.target);
        EXPECT_EQ(replace(String(c.pattern), String(c.replacement), target, c.max), c.count);
        EXPECT_EQ(text(target), c.expected);
    }
}

TEST(StringReplace, TargetMayBeItsOwnPatternOrReplacement) {
    String target("abc");
    EXPECT_EQ(replace(target, String("x"), target, 0), 1);
    EXPECT_EQ(text(target), "x");
    // The second occurrence still gets the replacement as it was at the start.
    target = "aXa";
    EXPECT_EQ(replace(String("a"), target, target, 0), 2);
    EXPECT_EQ(text(target), "aXaXaXa");
}

TEST(StringReplace, LongTargetIsRebuiltFromPlainCopies) {
    // 40000 characters with one pattern at 100: the rebuilt text is left +
    // replacement + right, and right works on a copy of the first 10000
    // characters, where 39897 characters from the end lie before its start.
    std::string source(40000, 'x');
    source.replace(100, 3, "abc");
    String target = longString(source);
    EXPECT_EQ(replace(String("abc"), String("Z"), target, 0), 1);
    const std::string expected = std::string(100, 'x') + "Z";
    EXPECT_EQ(text(target), expected);

    // No occurrence: the whole length is scanned and nothing changes.
    String untouched = longString(std::string(40000, 'y'));
    EXPECT_EQ(replace(String("abc"), String("Z"), untouched, 0), 0);
    EXPECT_EQ(untouched.length(), 40000);
}

}  // namespace
