/*
 * Checks the String operations that fill, cut, trim, justify and repeat text, by running tables of
 * inputs against the exact text they must leave. The keep, trim and justify tests build a new
 * String for a row of the table, change it in place, and compare both the returned reference and
 * the text copied out by text(). Repetition returns a new String, so its test also checks that the
 * source is unchanged. A filled String may reach kMaxLength, while justified and repeated results
 * stop at the smaller kDefaultCount.
 */
#include "label/string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string text(const String& s) {
    return s.chars();
}

TEST(StringFill, RepeatsOneCharacter) {
    struct Case {
        char c;
        std::uint16_t count;
        std::string expected;
    };
    // A count of 0 and a fill with the NUL character must both read back as empty text. The count
    // 65535, the largest 16-bit value, must give exactly kMaxLength characters.
    const std::vector<Case> cases = {
        {' ', 5, "     "},
        {'x', 0, ""},
        {'\0', 7, ""},
        {'-', 1, "-"},
        {'a', 65535, std::string(String::kMaxLength, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " of " << static_cast<int>(c.c));
        EXPECT_EQ(text(String(c.c, c.count)), c.expected);
    }
}

TEST(StringKeep, KeepsLeftRightAndMiddleParts) {
    enum class Keep { left, right, mid };
    struct Case {
        Keep keep;
        std::uint16_t first;
        std::uint16_t count;
        const char* expected;
    };
    // For left and right, first is the number of characters; for mid it is the start, and only mid
    // uses count. The ends differ when asked for too much: keepLeft(10) on six characters keeps
    // them all, while keepRight(7) leaves nothing. A mid start at or past the length gives empty
    // text, and an oversized count stops at the end.
    const std::vector<Case> cases = {
        {Keep::left, 3, 0, "abc"},   {Keep::left, 10, 0, "abcdef"},  {Keep::left, 0, 0, ""},
        {Keep::right, 2, 0, "ef"},   {Keep::right, 6, 0, "abcdef"},  {Keep::right, 7, 0, ""},
        {Keep::right, 0, 0, ""},     {Keep::mid, 2, 3, "cde"},       {Keep::mid, 4, 10, "ef"},
        {Keep::mid, 9, 1, ""},       {Keep::mid, 0, 65535, "abcdef"}, {Keep::mid, 6, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.keep) << " " << c.first << " "
                                        << c.count);
        String s("abcdef");
        String& result = c.keep == Keep::left    ? s.keepLeft(c.first)
                         : c.keep == Keep::right ? s.keepRight(c.first)
                                                 : s.keepMid(c.first, c.count);
        EXPECT_EQ(&result, &s);
        EXPECT_EQ(text(s), c.expected);
    }
}

TEST(StringTrim, RemovesTheNamedRuns) {
    struct Case {
        const char* input;
        Align align;
        char c;
        const char* expected;
    };
    // A c of 0 strips white space, including tabs and line ends, but not bytes such as 0x80 and
    // 0xa0. With '-' only dashes go, and the inner dash of "a-b" stays. The alignments 3 and -1
    // match no named side and leave the text unchanged.
    const std::vector<Case> cases = {
        {"  ab  ", alignLeft, 0, "ab  "},
        {"  ab  ", alignRight, 0, "  ab"},
        {"  ab  ", alignCenter, 0, "ab"},
        {"--a-b--", alignCenter, '-', "a-b"},
        {"--a-b--", alignLeft, '-', "a-b--"},
        {"  ab  ", alignCenter, '-', "  ab  "},
        {"\t\r\f\v\nab \r\t", alignCenter, 0, "ab"},
        {"\x80 ab \xa0", alignCenter, 0, "\x80 ab \xa0"},
        {"   ", alignLeft, 0, ""},
        {"   ", alignCenter, 0, ""},
        {"   ", alignRight, 0, ""},
        {"", alignCenter, 0, ""},
        {"  ab  ", 3, 0, "  ab  "},
        {"  ab  ", -1, 0, "  ab  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.input << "\" align " << c.align);
        String s(c.input);
        EXPECT_EQ(&s.trim(c.align, c.c), &s);
        EXPECT_EQ(text(s), c.expected);
    }
}

TEST(StringJustify, FillsOrCutsToTheWidth) {
    struct Case {
        const char* input;
        Align align;
        std::uint16_t width;
        std::int16_t truncate;
        const char* expected;
    };
    // The text is trimmed before it is measured: " abc " at width 8 leaves 5 spaces to share, 2 in
    // front and 3 behind when centred. Longer text is cut only if truncate is not 0, and centring
    // 8 characters in 5 drops 1 in front and 2 behind. Alignment 3 trims but neither fills nor
    // cuts.
    const std::vector<Case> cases = {
        {" abc ", alignCenter, 8, 0, "  abc   "},
        {" abc ", alignLeft, 8, 0, "abc     "},
        {" abc ", alignRight, 8, 0, "     abc"},
        {"ab", alignCenter, 5, 0, " ab  "},
        {"abcdefg", alignLeft, 5, 0, "abcdefg"},
        {"abcdefg", alignLeft, 5, 1, "abcde"},
        {"abcdefg", alignCenter, 5, 1, "bcdef"},
        {"abcdefg", alignRight, 5, 1, "cdefg"},
        {"abcdefgh", alignCenter, 5, 1, "bcdef"},
        {"abcdefg", alignLeft, 5, 2, "abcde"},
        {"abcdefg", alignCenter, 5, -1, "bcdef"},
        {"abcde", alignCenter, 5, 1, "abcde"},
        {"   ", alignLeft, 4, 0, "    "},
        {"   ", alignCenter, 4, 0, "    "},
        {"   ", alignRight, 4, 0, "    "},
        {" \t ", alignCenter, 0, 0, ""},
        {" ab ", 3, 8, 0, "ab"},
        {" abcdefg ", 3, 5, 1, "abcdefg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.input << "\" align " << c.align << " width " << c.width
                                        << " truncate " << c.truncate);
        String s(c.input);
        EXPECT_EQ(&s.justify(c.align, c.width, c.truncate), &s);
        EXPECT_EQ(text(s), c.expected);
    }
}

TEST(StringJustify, FilledResultKeepsAtMostTheDefaultCount) {
    String s("ab");
    // Only the first kDefaultCount characters of the filled text remain, so the right-aligned
    // "ab", due at position 19998, is lost.
    s.justify(alignRight, 20000, 0);
    EXPECT_EQ(text(s), std::string(String::kDefaultCount, ' '));
    s = "ab";
    s.justify(alignLeft, 20000, 0);
    EXPECT_EQ(text(s), "ab" + std::string(String::kDefaultCount - 2, ' '));
}

TEST(StringRepeat, RepeatsAtLeastOnceUpToTheDefaultCount) {
    struct Case {
        const char* source;
        std::int16_t n;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {" ", 3, "   "},
        {" ", 1, " "},
        {" ", 0, " "},
        {" ", -4, " "},
        {"ab", 2, "abab"},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.source << "\" times " << c.n);
        const String source(c.source);
        const String result = source * c.n;
        EXPECT_EQ(text(source), c.source);
        EXPECT_EQ(text(result), c.expected);
    }
}

TEST(StringRepeat, RepetitionPastTheDefaultCountIsCut) {
    // The cut may fall inside a repetition: 3334 copies of "abc" make 10002 characters, and the
    // last two go.
    std::string expected;
    while (expected.size() < String::kDefaultCount) {
        expected += "abc";
    }
    expected.resize(String::kDefaultCount);
    EXPECT_EQ(text(String("abc") * 5000), expected);
    EXPECT_EQ(text(String("x") * 32767), std::string(String::kDefaultCount, 'x'));
}

TEST(StringRepeat, LongSourceIsCutToTheDefaultCount) {
    const std::string longText(12000, 'z');
    const String source(longText.c_str(), 0, static_cast<std::uint16_t>(longText.size()));
    EXPECT_EQ((source * 2).length(), String::kDefaultCount);
    EXPECT_EQ((source * 1).length(), String::kDefaultCount);
}

}  // namespace
