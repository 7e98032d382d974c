/*
 * Tests the String class beyond its basics: numbers to and from text, scan, editing in place,
 * indexing and the forms that return a changed copy. Two limits run through the tests: kMaxLength
 * bounds every text, while kDefaultCount bounds the plain copy from which the copying forms start.
 * Editing members return the object itself, which is checked by address, and positions past the
 * end must not reach outside the text.
 */
#include "label/string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string text(const String& s) {
    return s.chars();
}

// Passing the count explicitly allows texts longer than kDefaultCount. The length has to fit in 16
// bits, or the cast would shorten it.
String longString(std::size_t length, char c) {
    const std::string source(length, c);
    return String(source.c_str(), 0, static_cast<std::uint16_t>(length));
}

TEST(StringNumbers, DecimalTextOfLongAndInt) {
    const std::vector<std::pair<std::int32_t, const char*>> longs = {
        {0, "0"}, {-7, "-7"}, {123, "123"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
    };
    for (const auto& [value, expected] : longs) {
        SCOPED_TRACE(value);
        // The old text shows that the number replaces what was there and is not appended.
        String s("old");
        s.setLong(value);
        EXPECT_EQ(text(s), expected);
    }
    const std::vector<std::pair<std::int16_t, const char*>> ints = {
        {0, "0"}, {-32768, "-32768"}, {32767, "32767"}, {-1, "-1"},
    };
    for (const auto& [value, expected] : ints) {
        SCOPED_TRACE(value);
        String s("old");
        // A 16-bit integer must be assigned as decimal text, not taken as a character code.
        EXPECT_EQ(text(s = value), expected);
    }
}

TEST(StringNumbers, ReadsTheLeadingNumberWrappingSilently) {
    struct Case {
        const char* input;
        std::int16_t asInt;
        std::int32_t asLong;
    };
    // Values too large keep their low bits. 65541 is 65536 + 5 and reads as the int 5; 40000 -
    // 65536 gives -25536. 99999999999 leaves 1215752191 in 32 bits, whose low 16 bits, 59391, read
    // as -6145. A sign must stand directly before the digits, so "- 5" and "--3" give 0.
    const std::vector<Case> cases = {
        {"  -12abc", -12, -12},     {"abc", 0, 0},
        {"", 0, 0},                 {"- 5", 0, 0},
        {"+5", 5, 5},               {"\t\n42", 42, 42},
        {"65541", 5, 65541},        {"40000", -25536, 40000},
        {"-2147483648", 0, std::numeric_limits<std::int32_t>::min()},
        {"4294967301", 5, 5},       {"99999999999", -6145, 1215752191},
        {"--3", 0, 0},              {"7 8", 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const String s(c.input);
        // Starting at 99 tells a stored 0 from a value left untouched, as for the input "abc".
        std::int16_t asInt = 99;
        std::int32_t asLong = 99;
        EXPECT_EQ(&s.toInt(asInt), &asInt);
        EXPECT_EQ(&s.toLong(asLong), &asLong);
        EXPECT_EQ(asInt, c.asInt);
        EXPECT_EQ(asLong, c.asLong);
    }
}

TEST(StringScan, ReturnsTheValuesStoredOrMinusOne) {
    int a = 0;
    int b = 0;
    EXPECT_EQ(String("3 4").scan("%d %d", &a, &b), 2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    a = b = 0;
    // An empty text runs out before the first conversion and gives -1; a text that merely does not
    // match gives 0.
    EXPECT_EQ(String().scan("%d %d", &a, &b), -1);
    EXPECT_EQ(String("x").scan("%d", &a), 0);
    EXPECT_EQ(String("9 y").scan("%d %d", &a, &b), 1);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 0);
}

TEST(StringEdit, InsertsAtClampedPositions) {
    struct Case {
        const char* input;
        std::uint16_t position;
        const char* other;
        const char* expected;
    };
    // A position past the end counts as the end, so 99 in "abc" appends, just as 3 does.
    const std::vector<Case> cases = {
        {"abc", 1, "XY", "aXYbc"}, {"abc", 3, "XY", "abcXY"}, {"abc", 99, "XY", "abcXY"},
        {"abc", 0, "XY", "XYabc"}, {"abc", 1, "", "abc"},     {"", 5, "XY", "XY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other << " into " << c.input << " at " << c.position);
        String s(c.input);
        EXPECT_EQ(&s.insert(c.position, String(c.other)), &s);
        EXPECT_EQ(text(s), c.expected);
    }
    String self("abc");
    // The inserted text is the object being changed. The result must come from the text as it was:
    // "a", then "abc", then "bc".
    self.insert(1, self);
    EXPECT_EQ(text(self), "aabcbc");
}

TEST(StringEdit, InsertKeepsAtMostTheMaximumLength) {
    // One character of room for two new ones: the text is cut at its end, so one 'a' is lost and
    // the inserted "XY" stays whole.
    String s = longString(String::kMaxLength - 1, 'a');
    s.insert(0, String("XY"));
    ASSERT_EQ(s.length(), String::kMaxLength);
    EXPECT_EQ(text(s), "XY" + std::string(String::kMaxLength - 2, 'a'));
}

TEST(StringEdit, ErasesUpToCountCharacters) {
    struct Case {
        std::uint16_t position;
        std::uint16_t count;
        const char* expected;
    };
    // The count may reach past the end, and a position outside the text erases nothing. With
    // {65535, 3} a 16-bit sum would wrap to 2, so the end of the range must not be computed that
    // way.
    const std::vector<Case> cases = {
        {1, 2, "adef"}, {4, 10, "abcd"}, {6, 1, "abcdef"}, {2, 0, "abcdef"},
        {0, 6, ""},     {0, 65535, ""},  {65535, 3, "abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " count " << c.count);
        String s("abcdef");
        EXPECT_EQ(&s.erase(c.position, c.count), &s);
        EXPECT_EQ(text(s), c.expected);
    }
}

TEST(StringEdit, CopyOutHandsOutAnIndependentCopy) {
    const String s("abc");
    char* p = nullptr;
    // The copy is handed out twice, through the reference argument and as the return value, and
    // both must be the same pointer.
    EXPECT_EQ(s.copyOut(p), p);
    ASSERT_NE(p, s.chars());
    EXPECT_STREQ(p, "abc");
    p[0] = 'X';
    EXPECT_EQ(text(s), "abc");
    // The caller owns the copy and has to release it with the array form of delete.
    delete[] p;
}

TEST(StringEdit, CharacterAssignmentAndAppending) {
    String s("abc");
    EXPECT_EQ(text(s = 'x'), "x");
    // A NUL has no place inside the text: assigning it gives the empty text, and appending it
    // below changes nothing.
    EXPECT_EQ(text(s = '\0'), "");
    s = "abc";
    EXPECT_EQ(text(s += 'd'), "abcd");
    EXPECT_EQ(text(s += '\0'), "abcd");
    String full = longString(String::kMaxLength, 'f');
    // At the maximum length a further character is dropped, and the last one is not overwritten.
    full += 'g';
    EXPECT_EQ(full.length(), String::kMaxLength);
    EXPECT_EQ(full.chars()[String::kMaxLength - 1], 'f');
}

TEST(StringEdit, RepeatsInPlaceAtLeastOnce) {
    struct Case {
        const char* input;
        std::uint16_t n;
        const char* expected;
    };
    // A count of 0 acts like 1, so the operator cannot empty a text.
    const std::vector<Case> cases = {
        {"ab", 3, "ababab"}, {"ab", 1, "ab"}, {"ab", 0, "ab"}, {"", 7, ""}, {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input << " times " << c.n);
        String s(c.input);
        EXPECT_EQ(&(s *= c.n), &s);
        EXPECT_EQ(text(s), c.expected);
    }
    String big("ab");
    big *= 6000;
    EXPECT_EQ(big.length(), 12000);  // unlike operator*, not cut at the default count
    // 12000 times 40000 is far beyond 16 bits. The length must stop at the maximum and not wrap,
    // with the "ab" pattern running on up to the last character.
    big *= 40000;
    ASSERT_EQ(big.length(), String::kMaxLength);
    EXPECT_EQ(big.chars()[String::kMaxLength - 1], 'b');
}

TEST(StringIndex, RefersToTheCharacterOrTheLastOne) {
    // An index past the end refers to the last character, so 3, 7 and 65535 all give 'c'.
    const std::vector<std::pair<std::uint16_t, char>> cases = {{0, 'a'}, {1, 'b'}, {2, 'c'}, {3, 'c'}, {7, 'c'}, {65535, 'c'}};
    for (const auto& [index, expected] : cases) {
        SCOPED_TRACE(index);
        String s("abc");
        EXPECT_EQ(s[index], expected);
    }
    String s("abc");
    s[1] = 'X';
    EXPECT_EQ(text(s), "aXc");
    // Storing a NUL through the reference ends the text there, so "aXc" becomes "a".
    s[1] = '\0';
    EXPECT_EQ(text(s), "a");
}

TEST(StringIndex, OnTheEmptyTextStoresChangeNothing) {
    // Every way to an empty text, since each may end with its own buffer.
    std::vector<String> empties;
    empties.emplace_back();
    empties.emplace_back("");
    empties.emplace_back("abc", 3);
    empties.emplace_back(String("abc").keepLeft(0));
    // Stores through an index must leave no trace: the text stays empty, and reading index 0
    // afterwards gives NUL again, not the 'x' or 'y' just written.
    for (String& s : empties) {
        EXPECT_EQ(s[0], '\0');
        s[0] = 'x';
        s[7] = 'y';
        EXPECT_EQ(s.length(), 0);
        EXPECT_STREQ(s.chars(), "");
        EXPECT_EQ(s[0], '\0');
        // The reference must point away from the text's own buffer, or the store would overwrite
        // its terminating NUL.
        EXPECT_NE(&s[0], s.chars());
    }
    // The text grows as usual afterwards.
    String s;
    s[0] = 'x';
    s += "ab";
    EXPECT_EQ(text(s), "ab");
}

TEST(StringCopyingForms, LeaveTheSourceAndGiveTheNamedPart) {
    const String source("abcdef");
    // left and mid give what there is when asked for too much, but right(7) of six characters
    // gives the empty text, not the whole. Centred in 5 characters with a last argument of 1,
    // "abcdefg" loses one character at each end and leaves "bcdef".
    const std::vector<std::pair<String, const char*>> cases = {
        {source.left(2), "ab"},       {source.left(9), "abcdef"},   {source.right(2), "ef"},
        {source.right(6), "abcdef"},  {source.right(7), ""},        {source.mid(2, 3), "cde"},
        {source.mid(4, 10), "ef"},    {source.mid(9, 1), ""},       {mid(source, 1, 2), "bc"},
        {String("aB1").upper(), "AB1"}, {String("aB1").lower(), "ab1"},
        {String("\tab ").trimmed(alignCenter), "ab"}, {String("\tab ").trimmed(alignLeft), "ab "},
        {String("ab").justified(alignRight, 5, 0), "   ab"},
        {String("abcdefg").justified(alignCenter, 5, 1), "bcdef"},
        {"x" + String("yz"), "xyz"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        EXPECT_EQ(text(cases[i].first), cases[i].second);
    }
    // None of the calls above may have changed the text they started from.
    EXPECT_EQ(text(source), "abcdef");
    const String original("aB1");
    EXPECT_EQ(text(original.upper()), "AB1");
    EXPECT_EQ(text(original), "aB1");
}

TEST(StringCopyingForms, WorkOnAPlainCopyOfAtMostTheDefaultCount) {
    // 10000 'a' then 10000 'b': the copy the forms start from holds only the 'a's.
    String s = longString(String::kDefaultCount, 'a');
    s += longString(String::kDefaultCount, 'b');
    ASSERT_EQ(s.length(), 2 * String::kDefaultCount);
    // The last three characters of the text are 'b', but right works on a copy that ends after the
    // 'a's. mid at kDefaultCount likewise starts at the end of that copy and finds nothing.
    EXPECT_EQ(text(s.right(3)), "aaa");
    EXPECT_EQ(text(s.mid(String::kDefaultCount, 3)), "");
    EXPECT_EQ(s.upper().length(), String::kDefaultCount);
    // substr reads from the full text, so it is the way to reach characters beyond kDefaultCount.
    EXPECT_EQ(text(s.substr(String::kDefaultCount, 3)), "bbb");
    const std::string plain(12000, 'p');
    EXPECT_EQ((plain.c_str() + String("q")).length(), String::kDefaultCount);
}

}  // namespace
