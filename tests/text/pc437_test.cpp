/*
 * Checks the two ways Pc437Glyphs shows a byte as UTF-8 text: character gives what the byte stands
 * for, picture gives what is drawn for it. They differ for the control bytes in the table, such as
 * 0x1B (an escape against ←), and agree for the printable ones.
 */
#include "text/pc437.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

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
    // Zero has no picture of its own and stays one NUL byte. The explicit length matters, since a
    // "\0" literal would convert to an empty string.
    EXPECT_EQ(glyphs.picture(0), std::string(1, '\0'));
}

}  // namespace
