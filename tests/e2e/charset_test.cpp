// Whole runs with side files in UTF-8, UTF-16, Latin-1 and PC437: what the
// preview shows in a UTF-8 and in a C locale, what the printer gets, and the
// warning about characters the label cannot show.

#include <string>
#include <vector>

#include "app/version.h"
#include "e2e/program_run.h"

namespace {

const std::vector<std::string> kUtf8Locale = {"LC_ALL=C.UTF-8"};
const std::vector<std::string> kCLocale = {"LC_ALL=C"};
const std::string kBanner = std::string("cassfold program version ") + kVersion + "\n";
const std::string kPrompts = "Enter filename for side 1:a.txt\nEnter filename for side 2:b.txt\n\n";
constexpr std::size_t kColumn = 37;

// A tape in UTF-8 with a tab, and the same tape as PC437 bytes, written by
// hand: what the label must hold.
const std::string kUtf8SideA =
    "Sommer – Mix\n/group Sigur Rós\nHoppípolla\nHüsker Dü – Makes No Sense at All\n"
    "Motörhead — Ace of Spades\nCafé “Noir” … live\n1.\tIntro\n";
const std::string kUtf8SideB = "Zweite Seite\nAño Nuevo\nÇa va, ½ Preis\nStraße nach Süden über Berg und Tal\n";
const std::string kPc437SideA =
    "Sommer - Mix\n/group Sigur R\xa2s\nHopp\xa1polla\nH\x81sker D\x81 - Makes No Sense at All\n"
    "Mot\x94rhead - Ace of Spades\nCaf\x82 \"Noir\" ... live\n1.\tIntro\n";
const std::string kPc437SideB = "Zweite Seite\nA\xa4o Nuevo\n\x80" "a va, \xab Preis\nStra\xe1" "e nach S\x81" "den \x81"
                                "ber Berg und Tal\n";

// Characters in UTF-8 text: every byte that does not continue a character.
std::size_t characters(const std::string& utf8) {
    std::size_t count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// A preview row as a UTF-8 console shows it: side B starts at column 38.
std::string row(const std::string& a, const std::string& b) {
    return a + std::string(kColumn - characters(a), ' ') + b + "\n";
}

class CharsetTest : public ScratchTest {
protected:
    ProgramResult runTape(const std::string& a, const std::string& b, const std::vector<std::string>& environment,
                          std::vector<std::string> options = {}) {
        file("a.txt", a);
        file("b.txt", b);
        options.insert(options.end(), {"-y", "-P", "label.prn", "a.txt", "b.txt"});
        return run(options, "", environment);
    }
    std::string printed() const { return readFile(path("label.prn")); }
};

TEST_F(CharsetTest, Utf8TapeShowsAlignedCharactersInAUtf8Locale) {
    const ProgramResult result = runTape(kUtf8SideA, kUtf8SideB, kUtf8Locale);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, kBanner + kPrompts + "Group        : Sigur Rós\n" +
                              "Side A Title : Sommer - Mix\nSide B Title : Zweite Seite\n\n" +
                              row("Hoppípolla", "Año Nuevo") +
                              row("Hüsker Dü - Makes No Sense at All", "Ça va, ½ Preis") +
                              row("Motörhead - Ace of Spades", "Straße nach Süden über Berg und Tal") +
                              row("Café \"Noir\" ... live", "") + row("1.      Intro", "") + row("", "") + row("", "") + "\n\n");
}

TEST_F(CharsetTest, Utf8TapeGivesThePc437BytesOfItsTwin) {
    // In the C locale the preview shows the label's own bytes; in any locale
    // the printer gets PC437.
    const ProgramResult twin = runTape(kPc437SideA, kPc437SideB, kCLocale);
    const std::string twinLabel = printed();
    ASSERT_EQ(twin.status, 0);
    EXPECT_NE(twin.out.find("H\x81sker D\x81 - Makes No Sense at All    \x80" "a va"), std::string::npos);
    for (const std::vector<std::string>& locale : {kCLocale, kUtf8Locale}) {
        SCOPED_TRACE(locale[0]);
        const ProgramResult utf8 = runTape(kUtf8SideA, kUtf8SideB, locale);
        EXPECT_EQ(utf8.status, 0);
        EXPECT_EQ(utf8.err, "");
        if (locale == kCLocale) {
            EXPECT_EQ(utf8.out, twin.out);
        }
        EXPECT_EQ(printed(), twinLabel);
    }
}

TEST_F(CharsetTest, TheRenderedLabelShowsTheTapesCharacters) {
    // The document is drawn from the same PC437 bytes the printer gets, so
    // it must give back the characters the preview showed.
    file("a.txt", kUtf8SideA);
    file("b.txt", kUtf8SideB);
    const ProgramResult result = run({"-y", "-o", "label.pdf", "a.txt", "b.txt"}, "", kUtf8Locale);
    ASSERT_EQ(result.status, 0) << result.err;
    const ProgramResult text = runCommand(dir_, {"pdftotext", "-enc", "UTF-8", "label.pdf", "-"}, "");
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char* shown : {"Sigur Rós", "Sommer - Mix", "Hoppípolla", "Hüsker Dü - Makes No Sense at All",
                              "Motörhead - Ace of Spades", "Café \"Noir\" ... live", "Año Nuevo", "Ça va, ½ Preis",
                              "Straße nach Süden über Berg und Tal"}) {
        EXPECT_NE(text.out.find(shown), std::string::npos) << shown << " missing from:\n" << text.out;
    }
}

TEST_F(CharsetTest, CharsetOptionForcesTheReading) {
    const std::string kWindows1252Hint = "cassfold: a.txt: looks like Windows-1252; --charset=cp1252 reads it so\n";
    struct ForcedCase {
        const char* name;
        std::vector<std::string> options;
        std::string bytes;  // the side-A title
        std::string shown;  // in a UTF-8 locale
        std::string printed;
        std::string err = "";
    };
    const std::vector<ForcedCase> cases = {
        {"automatic: UTF-8", {}, "Caf\xc3\xa9", "Café", "Caf\x82"},
        // Printed as ever, but with a word on what would read it right.
        {"automatic: not UTF-8, so PC437", {}, "Caf\xe9", "CafΘ", "Caf\xe9", kWindows1252Hint},
        {"automatic: PC437 letters", {}, "Caf\x82", "Café", "Caf\x82"},
        {"cp437", {"--charset=cp437"}, "Caf\xc3\xa9", "Caf├⌐", "Caf\xc3\xa9"},
        {"cp437 says nothing of Latin-1 letters", {"--charset=cp437"}, "Caf\xe9", "CafΘ", "Caf\xe9"},
        {"latin1", {"--charset=latin1"}, "Caf\xe9", "Café", "Caf\x82"},
        {"cp1252", {"--charset=cp1252"}, "\x93" "Caf\xe9\x94 \x96 Mix", "\"Café\" - Mix", "\"Caf\x82\" - Mix"},
        {"utf-8", {"--charset", "utf-8"}, "Caf\xc3\xa9", "Café", "Caf\x82"},
    };
    for (const ForcedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult result = runTape(c.bytes + "\n", "B\n", kUtf8Locale, c.options);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, c.err);
        EXPECT_NE(result.out.find("Side A Title : " + c.shown + "\n"), std::string::npos) << result.out;
        EXPECT_NE(printed().find(c.printed), std::string::npos);
    }
    const ProgramResult wrong = run({"--charset=ebcdic", "a.txt"}, "", kUtf8Locale);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "cassfold: unknown charset 'ebcdic' (choose auto, utf-8, cp437, latin1 or cp1252)\n"
                         "Try 'cassfold --help' for more information.\n");
}

TEST_F(CharsetTest, NotepadUnicodeFileReadsAsText) {
    // UTF-16 LE with a byte-order mark and CR LF line ends.
    std::string bytes = "\xff\xfe";
    for (const char16_t unit : std::u16string(u"Caf\u00e9\r\nTrack \u2013 one\r\n")) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    const ProgramResult result = runTape(bytes, "B\n", kUtf8Locale);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Side A Title : Café\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(row("Track - one", "")), std::string::npos) << result.out;
}

TEST_F(CharsetTest, UnprintableCharactersAreShownAsQuestionMarksWithOneWarning) {
    const std::string side = "Title\nCity 坂本\nBlue 坂\n";
    for (const auto& [locale, first] : {std::pair{kUtf8Locale, std::string("坂")}, std::pair{kCLocale, std::string("U+5742")}}) {
        SCOPED_TRACE(locale[0]);
        const ProgramResult result = runTape(side, "B\n", locale);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "cassfold: a.txt: 3 characters cannot be printed, shown as '?' (first on line 2: " +
                                  first + ")\n");
        EXPECT_NE(result.out.find("City ??"), std::string::npos);
        EXPECT_NE(printed().find("City ??"), std::string::npos);
    }
}

TEST_F(CharsetTest, ControlBytesPassUnchangedIntoAPipe) {
    const std::string escapes = "Track \x1b]0;x\x07\x1b[2J end";
    for (const std::vector<std::string>& locale : {kCLocale, kUtf8Locale}) {
        SCOPED_TRACE(locale[0]);
        const ProgramResult result = runTape("Title\n" + escapes + "\n", "B\n", locale);
        EXPECT_EQ(result.status, 0);
        EXPECT_NE(result.out.find(escapes + std::string(kColumn - escapes.size(), ' ') + "\n"), std::string::npos);
    }
}

}  // namespace
