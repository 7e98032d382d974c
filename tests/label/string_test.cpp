/*
 * Checks how String is built, compared, searched, joined, converted, formatted and printed, mostly
 * by comparing the text copied out by text() with the expected one. Two length limits shape the
 * results: a String can hold up to kMaxLength characters when a count is given or text is
 * appended, but plain copies, substr and + keep at most kDefaultCount. A null text pointer counts
 * as empty text in construction, comparison and assignment.
 */
#include "label/string.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kMinusOne = 65535;  // -1 as a 16-bit unsigned argument

std::string text(const String& s) {
    return s.chars();
}

TEST(StringConstruction, ClampsStartAndCountFromPlainTextAndString) {
    struct Case {
        std::uint16_t start;
        std::uint16_t count;
        const char* expected;
    };
    // A start at or past the five characters gives empty text, and the count is cut to what is
    // left. The start 65535 with count 1 matters because a 16-bit sum of the two would wrap to 0.
    const std::vector<Case> cases = {
        {1, 3, "ell"},        {3, String::kDefaultCount, "lo"}, {9, 1, ""},
        {kMinusOne, 1, ""},   {0, kMinusOne, "hello"},          {0, 0, ""},
        {5, 1, ""},           {2, 100, "llo"},
    };
    const String source("hello");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " count " << c.count);
        EXPECT_EQ(text(String("hello", c.start, c.count)), c.expected);
        EXPECT_EQ(text(String(source, c.start, c.count)), c.expected);
    }
}

TEST(StringConstruction, EmptyAndNullTextsGiveTheEmptyText) {
    EXPECT_EQ(text(String()), "");
    EXPECT_EQ(String().length(), 0);
    EXPECT_EQ(text(String(static_cast<const char*>(nullptr))), "");
}

TEST(StringConstruction, PlainCopyKeepsAtMostTheDefaultCount) {
    const std::string longText(String::kDefaultCount + 1, 'q');
    // The explicit count lets source hold 10001 characters. Copying it with an explicit count
    // keeps them all, while the plain copy, the constructor without a count and substr each drop
    // the last one.
    String source(longText.c_str(), 0, static_cast<std::uint16_t>(longText.size()));
    ASSERT_EQ(source.length(), longText.size());

    const String copy(source);
    EXPECT_EQ(copy.length(), String::kDefaultCount);
    EXPECT_EQ(String(longText.c_str()).length(), String::kDefaultCount);
    EXPECT_EQ(String(source, 0, source.length()).length(), longText.size());
    EXPECT_EQ(source.substr(0, source.length()).length(), String::kDefaultCount);
}

TEST(StringSubstr, ClampsLikeConstruction) {
    const String grou("/grou");
    EXPECT_EQ(text(grou.substr(0, 7)), "/grou");
    EXPECT_EQ(text(grou.substr(1, 3)), "gro");
    EXPECT_EQ(text(grou.substr(6, 1)), "");
    EXPECT_EQ(text(grou), "/grou");
}

TEST(StringEquals, ComparesEveryByteAndTheEnd) {
    struct Case {
        const char* value;
        const char* other;
        int expected;
    };
    // A text and the same text with a trailing space must differ in both orders, so a match needs
    // both to end together. The result is the int 1 or 0.
    const std::vector<Case> cases = {
        {"", "", 1},          {"a", "", 0},           {"", "a", 0},
        {"/group", "/group", 1}, {"/group", "/group ", 0}, {"/group ", "/group", 0},
        {"abc", "abd", 0},    {"\x80x", "\x80x", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.value << "\" vs \"" << c.other << '"');
        EXPECT_EQ(String(c.value).equals(c.other), c.expected);
    }
    EXPECT_EQ(String().equals(nullptr), 1);
}

TEST(StringFind, GivesTheFirstOccurrence) {
    struct Case {
        const char* value;
        const char* pattern;
        std::int16_t expected;
    };
    // An empty pattern is found at 0, even in an empty text; -1 means there is no occurrence.
    const std::vector<Case> cases = {
        {"abc", "", 0},   {"", "", 0},      {"abc", "x", -1}, {"ab", "abc", -1},
        {"a b c", " ", 1}, {"abcabc", "ca", 2}, {"abc", "abc", 0}, {"", "a", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.pattern << "\" in \"" << c.value << '"');
        EXPECT_EQ(String(c.value).find(String(c.pattern)), c.expected);
    }
}

TEST(StringCharsFrom, GivesTheTailAndAnEmptyTextAtTheEnd) {
    String s("abcdef");
    EXPECT_STREQ(s.charsFrom(2), "cdef");
    EXPECT_STREQ(s.charsFrom(6), "");
    EXPECT_STREQ(s.charsFrom(7), "");
    EXPECT_STREQ(s.charsFrom(-1), "");
    // The assigned text is the tail of s itself, so it has to be taken before the old text is
    // overwritten or released.
    s = s.charsFrom(2);
    EXPECT_EQ(text(s), "cdef");
}

TEST(StringAssignment, CopiesAndSurvivesSelfAssignment) {
    String s("abc");
    const String other("xyz");
    s = other;
    EXPECT_EQ(text(s), "xyz");
    const String& alias = s;
    s = alias;
    EXPECT_EQ(text(s), "xyz");
    s = "";
    EXPECT_EQ(text(s), "");
    s = static_cast<const char*>(nullptr);
    EXPECT_EQ(text(s), "");
}

TEST(StringAppend, AppendsPlainTextsAndStringsIncludingItself) {
    String s("abc");
    s += "de";
    EXPECT_EQ(text(s), "abcde");
    s += String("f");
    EXPECT_EQ(text(s), "abcdef");
    s += s;
    EXPECT_EQ(text(s), "abcdefabcdef");
    s = "abc";
    s += s.charsFrom(1);
    EXPECT_EQ(text(s), "abcbc");
    s += "";
    EXPECT_EQ(text(s), "abcbc");
}

TEST(StringAppend, ResultKeepsAtMostTheMaximumLength) {
    const std::string base(String::kMaxLength - 2, 'a');
    String s(base.c_str(), 0, static_cast<std::uint16_t>(base.size()));
    // Two places are free, so "xy" is kept and "z" dropped; appending to the full text then leaves
    // its length alone.
    s += "xyz";
    ASSERT_EQ(s.length(), String::kMaxLength);
    EXPECT_EQ(text(s), base + "xy");
    s += s;
    EXPECT_EQ(s.length(), String::kMaxLength);
}

TEST(StringConcatenation, JoinsWithoutChangingOperandsAndCutsAtDefaultCount) {
    const String left("ab");
    const String right("cd");
    EXPECT_EQ(text(left + right), "abcd");
    EXPECT_EQ(text(left + "x"), "abx");
    EXPECT_EQ(text(left), "ab");
    EXPECT_EQ(text(right), "cd");

    const std::string half(6000, 'h');
    const String big(half.c_str());
    // The 12000 joined characters are cut to 10000, whether the right operand is a String or plain
    // text.
    const String joined = big + big;
    EXPECT_EQ(joined.length(), String::kDefaultCount);
    EXPECT_EQ((big + half.c_str()).length(), String::kDefaultCount);
}

TEST(StringCase, ConvertsOnlyAsciiLetters) {
    const std::string input = "abcxyz ABCXYZ 0189-\x80\xe4\xff";
    String upper(input.c_str());
    upper.toUpper();
    EXPECT_EQ(text(upper), "ABCXYZ ABCXYZ 0189-\x80\xe4\xff");
    String lower(input.c_str());
    lower.toLower();
    EXPECT_EQ(text(lower), "abcxyz abcxyz 0189-\x80\xe4\xff");
    String empty;
    EXPECT_EQ(text(empty.toUpper().toLower()), "");
}

TEST(StringFormat, SetsTheTextAndReturnsItsLength) {
    String s("old");
    EXPECT_EQ(s.format("%cM", 27), 2);
    EXPECT_EQ(text(s), "\x1bM");
    // The returned length counts the text up to its first NUL, so printing only a NUL gives 0 and
    // an empty String.
    EXPECT_EQ(s.format("%c", 0), 0);
    EXPECT_EQ(text(s), "");
    EXPECT_EQ(s.format("%d-%s", 42, "x"), 4);
    EXPECT_EQ(text(s), "42-x");
}

TEST(StringFormat, CutsLongOutputAt79Characters) {
    const std::string longText(200, 'w');
    String s;
    EXPECT_EQ(s.format("%s", longText.c_str()), 79);
    EXPECT_EQ(text(s), longText.substr(0, 79));
}

TEST(StringOutput, WritesLikeAPlainTextWithWidthAndFill) {
    std::ostringstream out;
    // setw holds for one output only, so the bar after a padded String must come out unpadded; the
    // fill character stays in force for "ab".
    out << String("abc") << '|' << std::setw(6) << std::setfill('*') << String("abc") << '|'
        << std::left << std::setw(5) << String("ab") << '|' << String();
    EXPECT_EQ(out.str(), "abc|***abc|ab***|");
}

}  // namespace
