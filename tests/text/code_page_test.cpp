#include "text/code_page.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(CodePageCharactersTest, MatchesTheCLibraryTable) {
    const Expected<CodePageCharacters> table = CodePageCharacters::load(CodePage::pc437);
    ASSERT_TRUE(table) << table.error();
    struct Mapping {
        int byte;
        char32_t character;
    };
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

TEST(CodePageCharactersTest, EveryRowHasAConverterAndEveryByteACharacter) {
    // The bytes Windows-1252 leaves undefined, and only those, have none.
    const auto undefined = [](CodePage page, int byte) {
        return page == CodePage::windows1252 &&
               (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D);
    };
    for (const CodePageConverter& row : kCodePageConverters) {
        SCOPED_TRACE(row.iconvName);
        EXPECT_STREQ(iconvName(row.page), row.iconvName);
        const Expected<CodePageCharacters> table = CodePageCharacters::load(row.page);
        ASSERT_TRUE(table) << table.error();
        for (int byte = 0; byte < 256; ++byte) {
            EXPECT_EQ(table->character(static_cast<std::uint8_t>(byte)) == kReplacementCharacter,
                      undefined(row.page, byte))
                << byte;
        }
    }
}

TEST(CodePageCharactersTest, EncodingWhatABytesStandsForGivesTheByteBack) {
    const Expected<CodePageCharacters> table = CodePageCharacters::load(CodePage::pc437);
    ASSERT_TRUE(table) << table.error();
    CodePageEncoder encoder(CodePage::pc437);
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        std::string out;
        EXPECT_EQ(encoder.append(table->character(static_cast<std::uint8_t>(byte)), out), CharacterFit::exact);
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
    CodePageEncoder encoder(CodePage::pc437);
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "before:";
        EXPECT_EQ(encoder.append(c.character, out), c.fit);
        EXPECT_EQ(out, "before:" + c.bytes);
    }
}

}  // namespace
