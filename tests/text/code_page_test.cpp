/*
 * Checks the conversion between the bytes of a code page and Unicode characters in both
 * directions. CodePageCharacters is loaded for one page and maps a byte to its character;
 * CodePageEncoder appends the bytes for a character and reports how well it fitted. The tests
 * compare known characters, walk through all rows of kCodePageConverters, and send each PC437 byte
 * through both classes to get it back.
 */
#include "text/code_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(CodePageCharactersTest, MatchesTheCLibraryTable) {
    const std::expected<CodePageCharacters, std::string> table = CodePageCharacters::load(CodePage::pc437);
    // Loading can fail, and reading the table through an expected that holds an error is
    // undefined, so the test stops here and shows the message.
    ASSERT_TRUE(table) << table.error();
    struct Mapping {
        int byte;
        char32_t character;
    };
    // Bytes below 20h and 7Fh stand for the control characters, not for the pictures PC437 fonts
    // draw there: 1Bh is escape and not an arrow.
    const Mapping mappings[] = {
        {0x00, U'\0'}, {0x1b, U'\x1b'}, {0x20, U' '}, {0x41, U'A'}, {0x7e, U'~'}, {0x7f, U'\x7f'},
        {0x80, U'Ç'},  {0x9b, U'¢'},    {0xb0, U'░'}, {0xc9, U'╔'}, {0xe1, U'ß'}, {0xe3, U'π'},
        {0xfd, U'²'},  {0xfe, U'■'},    {0xff, U'\u00a0'},
    };
    for (const Mapping& m : mappings) {
        SCOPED_TRACE(m.byte);
        EXPECT_EQ(table->character(static_cast<std::uint8_t>(m.byte)), m.character);
    }
}

// Every byte has a character except the few a code page leaves unassigned.
TEST(CodePageCharactersTest, EveryRowHasAConverterAndEveryAssignedByteACharacter) {
    struct Unassigned {
        CodePage page;
        std::vector<int> bytes;
    };
    // A code page added to kCodePageConverters is tested without a change here, unless it has
    // unassigned bytes; those must then be listed, or the check on its bytes fails.
    const std::vector<Unassigned> unassigned = {
        {CodePage::pc857, {0xd5, 0xe7, 0xf2}},
        {CodePage::windows1252, {0x81, 0x8d, 0x8f, 0x90, 0x9d}},
    };
    for (const CodePageConverter& row : kCodePageConverters) {
        SCOPED_TRACE(row.iconvName);
        EXPECT_STREQ(iconvName(row.page), row.iconvName);
        EXPECT_EQ(codePageNumbered(row.number), row.page);
        const std::expected<CodePageCharacters, std::string> table = CodePageCharacters::load(row.page);
        ASSERT_TRUE(table) << table.error();
        // Stays empty for a page not listed above, which demands a character for each of its 256
        // bytes.
        std::vector<int> holes;
        for (const Unassigned& u : unassigned) {
            if (u.page == row.page) holes = u.bytes;
        }
        // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
        // loop.
        for (int byte = 0; byte < 256; ++byte) {
            const bool hole = std::find(holes.begin(), holes.end(), byte) != holes.end();
            // Fails both ways: when an assigned byte has no character and when a listed hole has
            // one.
            EXPECT_EQ(table->character(static_cast<std::uint8_t>(byte)) == kReplacementCharacter, hole) << byte;
        }
    }
    EXPECT_FALSE(codePageNumbered("1251"));
    EXPECT_FALSE(codePageNumbered(""));
}

// A few characters of each code page the printer's tables may hold.
TEST(CodePageCharactersTest, UpperHalvesOfTheOtherCodePages) {
    struct Sample {
        CodePage page;
        int byte;
        char32_t character;
    };
    // The same byte differs between pages, so a mix-up of tables shows: 9Bh is ¢ in PC437 but ø in
    // PC850 and PC865. The character at 80h of PC866 is the Cyrillic А, not the Latin letter.
    const std::vector<Sample> samples = {
        {CodePage::pc850, 0x9b, U'ø'},  {CodePage::pc850, 0xd5, U'ı'},  {CodePage::pc852, 0xa5, U'ą'},
        {CodePage::pc857, 0x98, U'İ'},  {CodePage::pc860, 0x84, U'ã'},  {CodePage::pc863, 0x84, U'Â'},
        {CodePage::pc865, 0x9b, U'ø'},  {CodePage::pc866, 0x80, U'А'},  {CodePage::windows1252, 0x80, U'€'},
        {CodePage::windows1252, 0xe9, U'é'},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(iconvName(s.page));
        const std::expected<CodePageCharacters, std::string> table = CodePageCharacters::load(s.page);
        ASSERT_TRUE(table) << table.error();
        EXPECT_EQ(table->character(static_cast<std::uint8_t>(s.byte)), s.character);
    }
}

TEST(CodePageCharactersTest, EncodingWhatABytesStandsForGivesTheByteBack) {
    const std::expected<CodePageCharacters, std::string> table = CodePageCharacters::load(CodePage::pc437);
    ASSERT_TRUE(table) << table.error();
    CodePageEncoder encoder(CodePage::pc437);
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        std::string out;
        // Works for all bytes only because no two of them share a character in PC437; otherwise
        // one of the pair would come back as the other.
        EXPECT_EQ(encoder.append(table->character(static_cast<std::uint8_t>(byte)), out), CharacterFit::exact);
        // Built from a count and a character so that byte 0 gives a string of length one, not an
        // empty one.
        EXPECT_EQ(out, std::string(1, static_cast<char>(byte)));
    }
}

struct EncodeCase {
    const char* name;
    CodePoint character;
    std::string bytes;
    CharacterFit fit;
};

TEST(CodePageEncoderTest, MapsExactlyThenTransliteratesThenMarksMissing) {
    // The number of a character is not its byte: U+009B is a control character, while byte 9Bh
    // prints ¢, so it has to end as "?" and missing. U+FEFF vanishes, yet counts as
    // transliterated, so empty output alone does not mean a character was lost.
    const std::vector<EncodeCase> cases = {
        {"ASCII letter", U'A', "A", CharacterFit::exact},
        {"escape stays a control", 0x1B, "\x1b", CharacterFit::exact},
        {"e acute", U'é', "\x82", CharacterFit::exact},
        {"o umlaut", U'ö', "\x94", CharacterFit::exact},
        {"u umlaut", U'ü', "\x81", CharacterFit::exact},
        {"n tilde", U'ñ', "\xa4", CharacterFit::exact},
        {"a ring", U'å', "\x86", CharacterFit::exact},
        {"sharp s", U'ß', "\xe1", CharacterFit::exact},
        {"pound", U'£', "\x9c", CharacterFit::exact},
        {"one half", U'½', "\xab", CharacterFit::exact},
        {"box drawing", U'║', "\xba", CharacterFit::exact},
        {"no-break space", 0xA0, "\xff", CharacterFit::exact},
        {"en dash", U'–', "-", CharacterFit::transliterated},
        {"em dash, one dash like the en dash", U'—', "-", CharacterFit::transliterated},
        {"left double quote", U'“', "\"", CharacterFit::transliterated},
        {"right double quote", U'”', "\"", CharacterFit::transliterated},
        {"left single quote", U'‘', "'", CharacterFit::transliterated},
        {"right single quote", U'’', "'", CharacterFit::transliterated},
        {"ellipsis", U'…', "...", CharacterFit::transliterated},
        {"fi ligature", U'ﬁ', "fi", CharacterFit::transliterated},
        {"oe ligature", U'œ', "oe", CharacterFit::transliterated},
        {"c caron, by the C.UTF-8 rules", U'č', "c", CharacterFit::transliterated},
        {"zero-width no-break space", 0xFEFF, "", CharacterFit::transliterated},
        {"Japanese", U'坂', "?", CharacterFit::missing},
        {"emoji", 0x1F600, "?", CharacterFit::missing},
        {"8-bit control", 0x9B, "?", CharacterFit::missing},
        {"replacement character", kReplacementCharacter, "?", CharacterFit::missing},
    };
    // One encoder serves all cases, so a character that is missing must not affect the ones after
    // it.
    CodePageEncoder encoder(CodePage::pc437);
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The text in front shows that append adds to the string and leaves what it already holds,
        // even when it adds nothing.
        std::string out = "before:";
        EXPECT_EQ(encoder.append(c.character, out), c.fit);
        EXPECT_EQ(out, "before:" + c.bytes);
    }
}

}  // namespace
