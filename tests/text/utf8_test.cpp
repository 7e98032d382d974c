/*
 * Checks the conversion between code points and UTF-8 in both directions, along with validation,
 * cutting to a byte limit and decoding byte by byte. Encoding replaces what is not a valid code
 * point by U+FFFD, and the decoder does the same for broken input, whereas the functions that
 * examine a whole text report the problem through their result.
 */
#include "text/utf8.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The values sit on both sides of each change in length, such as 0x7FF with two bytes and 0x800
// with three. Surrogates and values past 0x10FFFF come out as EF BF BD, the bytes of U+FFFD. The
// "x" already in the string shows that encoding appends.
TEST(AppendUtf8Test, EncodesEveryLengthAndReplacesNonCharacters) {
    const std::vector<std::pair<CodePoint, std::string>> cases = {
        {U'A', "A"},
        {0x7F, "\x7f"},
        {0x80, "\xc2\x80"},
        {0x7FF, "\xdf\xbf"},
        {0x800, "\xe0\xa0\x80"},
        {0x5742, "\xe5\x9d\x82"},
        {0xFFFF, "\xef\xbf\xbf"},
        {0x10000, "\xf0\x90\x80\x80"},
        {0x10FFFF, "\xf4\x8f\xbf\xbf"},
        {0xD800, "\xef\xbf\xbd"},
        {0xDFFF, "\xef\xbf\xbd"},
        {0x110000, "\xef\xbf\xbd"},
    };
    for (const auto& [c, utf8] : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        std::string out = "x";
        appendUtf8(c, out);
        EXPECT_EQ(out, "x" + utf8);
    }
}

TEST(Utf8Test, DecodingWhatWasEncodedGivesTheCharacterBack) {
    const CodePoint characters[] = {0x00, U'A', 0x7F, 0x80, 0xE9, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF,
                                    0x10000, 0x1F600, 0x10FFFF};
    for (const CodePoint c : characters) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        std::string utf8;
        appendUtf8(c, utf8);
        // The added text checks that decoding stops after the first character.
        const Utf8Character first = firstUtf8Character(utf8 + "tail");
        EXPECT_EQ(first.character, c);
        EXPECT_EQ(first.length, utf8.size());
        EXPECT_TRUE(isUtf8(utf8));
    }
}

// A broken part further on makes the text ill-formed but does not affect the first character, so
// "ab" with a cut sequence still gives length 1. Overlong forms are refused although their bits
// spell a character: C0 AF would carry 0x2F, the slash.
TEST(Utf8Test, TellsWellFormedTextFromBrokenText) {
    struct Case {
        const char* name;
        std::string text;
        bool wellFormed;
        std::size_t firstLength;  // of the character the text starts with, 0 when none
    };
    const std::vector<Case> cases = {
        {"empty", "", true, 0},
        {"ASCII", "abc", true, 1},
        {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5", true, 2},
        {"U+FFFD itself is a character", "\xef\xbf\xbd", true, 3},
        {"a lone continuation", "\x80", false, 0},
        {"a cut sequence", "\xe2\x82", false, 0},
        {"a cut sequence at the end", "ab\xe2\x82", false, 1},
        {"a sequence broken by ASCII", "\xe2" "a", false, 0},
        {"overlong two-byte form", "\xc0\xaf", false, 0},
        {"overlong three-byte form", "\xe0\x80\xaf", false, 0},
        {"a surrogate", "\xed\xa0\x80", false, 0},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false, 0},
        {"a byte that never starts one", "\xff", false, 0},
        {"Latin-1 text", "caf\xe9", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isUtf8(c.text), c.wellFormed);
        EXPECT_EQ(firstUtf8Character(c.text).length, c.firstLength);
    }
}

// The result is the last character boundary at or before the limit, in bytes. Two three-byte
// characters with limit 5 give 3; a four-byte character with limit 3 gives 0.
TEST(Utf8Test, CutsOnlyBetweenCharacters) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::size_t length;
    };
    const std::vector<Case> cases = {
        {"abc", 5, 3},
        {"abc", 3, 3},
        {"abc", 2, 2},
        {"a\xc3\xa9z", 2, 1},          // inside é
        {"a\xc3\xa9z", 3, 3},          // just after it
        {"\xe2\x82\xac\xe2\x82\xac", 5, 3},
        {"\xf0\x9f\x8e\xb5", 3, 0},
        {"abc", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " to " + std::to_string(c.limit));
        EXPECT_EQ(utf8CutLength(c.text, c.limit), c.length);
    }
}

// decode returns true when the byte showed something invalid, not when a character is complete; an
// unfinished sequence gives false and no output. finish reports a sequence still open at the end
// and adds its replacement.
TEST(Utf8Test, DecoderCompletesACharacterAcrossPiecesAndReportsInvalidParts) {
    Utf8Decoder decoder;
    std::u32string out;
    EXPECT_FALSE(decoder.decode(0xe2, out));
    EXPECT_FALSE(decoder.decode(0x82, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(decoder.decode(0xac, out));
    EXPECT_EQ(out, U"€");
    // A cut sequence, then a byte that starts afresh and is itself invalid: two replacements.
    EXPECT_FALSE(decoder.decode(0xe2, out));
    EXPECT_TRUE(decoder.decode(0xff, out));
    EXPECT_EQ(out, std::u32string(U"€") + kReplacementCharacter + kReplacementCharacter);
    // Both invalid parts were already reported, so nothing is pending here.
    EXPECT_FALSE(decoder.finish(out));
    EXPECT_FALSE(decoder.decode(0xc3, out));
    EXPECT_TRUE(decoder.finish(out));
    EXPECT_EQ(out.back(), kReplacementCharacter);
}

}  // namespace
