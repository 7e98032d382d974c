#include "text/pc437.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct EncodeCase {
    const char* name;
    CodePoint character;
    std::string bytes;
    Pc437Fit fit;
};

TEST(Pc437EncoderTest, MapsExactlyThenTransliteratesThenMarksMissing) {
    const std::vector<EncodeCase> cases = {
        {"ASCII letter", U'A', "A", Pc437Fit::exact},
        {"escape stays a control", 0x1B, "\x1b", Pc437Fit::exact},
        {"e acute", U'é', "\x82", Pc437Fit::exact},
        {"o umlaut", U'ö', "\x94", Pc437Fit::exact},
        {"u umlaut", U'ü', "\x81", Pc437Fit::exact},
        {"n tilde", U'ñ', "\xa4", Pc437Fit::exact},
        {"a ring", U'å', "\x86", Pc437Fit::exact},
        {"sharp s", U'ß', "\xe1", Pc437Fit::exact},
        {"pound", U'£', "\x9c", Pc437Fit::exact},
        {"one half", U'½', "\xab", Pc437Fit::exact},
        {"box drawing", U'║', "\xba", Pc437Fit::exact},
        {"no-break space", 0xA0, "\xff", Pc437Fit::exact},
        {"en dash", U'–', "-", Pc437Fit::transliterated},
        {"em dash, one dash like the en dash", U'—', "-", Pc437Fit::transliterated},
        {"left double quote", U'“', "\"", Pc437Fit::transliterated},
        {"right double quote", U'”', "\"", Pc437Fit::transliterated},
        {"left single quote", U'‘', "'", Pc437Fit::transliterated},
        {"right single quote", U'’', "'", Pc437Fit::transliterated},
        {"ellipsis", U'…', "...", Pc437Fit::transliterated},
        {"fi ligature", U'ﬁ', "fi", Pc437Fit::transliterated},
        {"oe ligature", U'œ', "oe", Pc437Fit::transliterated},
        {"c caron, by the C.UTF-8 rules", U'č', "c", Pc437Fit::transliterated},
        {"zero-width no-break space", 0xFEFF, "", Pc437Fit::transliterated},
        {"Japanese", U'坂', "?", Pc437Fit::missing},
        {"emoji", 0x1F600, "?", Pc437Fit::missing},
        {"8-bit control", 0x9B, "?", Pc437Fit::missing},
        {"replacement character", kReplacementCharacter, "?", Pc437Fit::missing},
    };
    Pc437Encoder encoder;
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "before:";
        EXPECT_EQ(encoder.append(c.character, out), c.fit);
        EXPECT_EQ(out, "before:" + c.bytes);
    }
}

TEST(Pc437GlyphsTest, GivesEachByteItsCharacterAndEachControlItsPicture) {
    struct GlyphCase {
        unsigned char byte;
        std::string character;
        std::string picture;
    };
    const std::vector<GlyphCase> cases = {
        {'A', "A", "A"},
        {0x01, "\x01", "☺"},
        {0x07, "\x07", "•"},
        {0x0D, "\x0d", "♪"},
        {0x1A, "\x1a", "→"},
        {0x1B, "\x1b", "←"},
        {0x1F, "\x1f", "▼"},
        {0x7F, "\x7f", "⌂"},
        {0x80, "Ç", "Ç"},
        {0x82, "é", "é"},
        {0x9B, "¢", "¢"},
        {0xB0, "░", "░"},
        {0xC4, "─", "─"},
        {0xE1, "ß", "ß"},
        {0xFF, "\u00a0", "\u00a0"},
    };
    const Pc437Glyphs glyphs;
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(glyphs.character(c.byte), c.character);
        EXPECT_EQ(glyphs.picture(c.byte), c.picture);
    }
    EXPECT_EQ(glyphs.picture(0), std::string(1, '\0'));
}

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

}  // namespace
