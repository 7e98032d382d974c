// Character tables: national characters (ESC R), the tables and what they
// hold (ESC t, ESC ( t, --codepage), the upper control codes (ESC 6, ESC 7)
// and data printed as characters (ESC ( ^).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_test_support.h"
#include "support/escp_commands.h"

namespace {

using namespace render_test;
using namespace sent;

// All text of the first page, runs joined.
std::u32string text(const render::Document& document) {
    std::u32string joined;
    for (const render::TextRun& run : document.pages.at(0).runs) joined += run.text;
    return joined;
}

// The twelve codes a national set replaces.
const std::string kNationalCodes = "#$@[\\]^`{|}~";

TEST(InterpreterTables, InternationalSetsReplaceTheirTwelveCodes) {
    struct SetCase {
        int n;
        std::u32string printed;  // kNationalCodes in the set
    };
    const std::vector<SetCase> cases = {
        {0, U"#$@[\\]^`{|}~"},  {1, U"#$à°ç§^`éùè¨"},   {2, U"#$§ÄÖÜ^`äöüß"},  {3, U"£$@[\\]^`{|}~"},
        {4, U"#$@ÆØÅ^`æøå~"},   {5, U"#¤ÉÄÖÅÜéäöåü"},   {6, U"#$@°\\é^ùàòèì"}, {7, U"₧$@¡Ñ¿^`¨ñ}~"},
        {8, U"#$@[¥]^`{|}~"},   {9, U"#¤ÉÆØÅÜéæøåü"},   {10, U"#$ÉÆØÅÜéæøåü"}, {11, U"#$á¡Ñ¿é`íñóú"},
        {12, U"#$á¡Ñ¿éüíñóú"},  {13, U"#$@[₩]^`{|}~"},  {64, U"#$§°'”¶`©®†™"},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(text(print(international(c.n) + kNationalCodes + "AZ")), c.printed + U"AZ");
    }
    // An unknown set changes nothing; ESC @ brings the USA back.
    EXPECT_EQ(text(print(international(1) + international(14) + "{")), U"é");
    EXPECT_EQ(text(print(international(1) + kInitialise + "{")), U"{");
}

// A French listing from an FX-80: "Li{ @" without ESC R, "Lié à" with it.
TEST(InterpreterTables, FrenchListingReadsInFrench) {
    const std::string listing = kInitialise + international(1) + "Li{ @ l'ex{cuter\r\n";
    EXPECT_EQ(text(print(listing)), U"Lié à l'exécuter");
}

TEST(InterpreterTables, TablesAndTheirCodePages) {
    struct TableCase {
        const char* name;
        std::string stream;
        std::u32string printed;
        CodePage codePage = CodePage::pc437;  // at power-on
    };
    const std::vector<TableCase> cases = {
        {"PC437 at power-on", "\x82\x9b", U"é¢"},
        {"--codepage 850", "\x9b\xd5", U"øı", CodePage::pc850},
        {"--codepage 866", "\x80\xaf", U"Ап", CodePage::pc866},
        {"--codepage 1252", "\x80\xe9", U"€é", CodePage::windows1252},
        {"table 3 holds the power-on code page too", characterTable(3) + "\x9b", U"ø", CodePage::pc850},
        {"ESC ( t 1 3 0: table 1 holds PC850", assignTable(1, 3, 0) + "\x9b", U"ø"},
        {"ESC ( t 3 10 0, ESC t 3: PC852", assignTable(3, 10, 0) + characterTable(3) + "\xa5", U"ą"},
        {"ESC ( t '0' 14 0, ESC t '0': PC866", assignTable('0', 14, 0) + characterTable('0') + "\x80", U"А"},
        {"ESC ( t of a table not selected changes nothing yet", assignTable(3, 3, 0) + "\x9b", U"¢"},
        {"ESC ( t of an unknown code page is ignored", assignTable(1, 99, 0) + "\x9b", U"¢"},
        {"ESC ( t of table 4 is ignored", assignTable(4, 3, 0) + characterTable(4) + "\x9b", U"¢"},
        {"ESC ( t 1 0 0 makes table 1 italic", assignTable(1, 0, 0) + "\xc1", U"A"},
        {"ESC @ brings the tables back", assignTable(1, 3, 0) + kInitialise + "\x9b", U"¢"},
        {"table 2 without characters of its own repeats the lower half", characterTable(2) + "\xc1", U"A"},
        {"the lower half follows ESC R in any table", characterTable(0) + international(2) + "\xfb", U"ä"},
        {"national characters over PC850", international(2) + "}\x9b", U"üø", CodePage::pc850},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        render::PrinterSettings settings;
        settings.codePage = c.codePage;
        const render::Document document = print(c.stream, settings);
        EXPECT_EQ(text(document), c.printed);
    }
    // The italic table prints its upper half in italic; table 2 upright.
    EXPECT_TRUE(print(characterTable(0) + "\xc1").pages[0].runs.at(0).style.italic);
    EXPECT_FALSE(print(characterTable(2) + "\xc1").pages[0].runs.at(0).style.italic);
}

TEST(InterpreterTables, UpperControlCodes) {
    struct UpperCase {
        const char* name;
        std::string stream;  // "A", a code 80-9F, "B"
        std::size_t lines;   // 2 when the code acted as LF (8A)
        std::u32string printed;
    };
    const std::vector<UpperCase> cases = {
        {"PC437 prints 80-9F", "A\x8a" "B", 1, U"AèB"},
        {"ESC 7: 80-9F act as 00-1F in PC437 too", kUpperControls + "A\x8a" "B", 2, U"AB"},
        {"ESC 6 after ESC 7 prints them again", kUpperControls + kUpperPrinted + "A\x8a" "B", 1, U"AèB"},
        {"the italic table takes 80-9F as controls", characterTable(0) + "A\x8a" "B", 2, U"AB"},
        {"ESC 6 in the italic table: nothing to print there", characterTable(0) + kUpperPrinted + "A\x8a" "B", 1, U"AB"},
        {"ESC @ brings the table's own way back", kUpperControls + kInitialise + "A\x8a" "B", 1, U"AèB"},
    };
    for (const UpperCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = print(c.stream);
        EXPECT_EQ(text(document), c.printed);
        double top = -1;
        std::size_t lineCount = 0;
        for (const render::TextRun& run : document.pages[0].runs) {
            if (run.baseline != top) ++lineCount;
            top = run.baseline;
        }
        EXPECT_EQ(lineCount, c.lines);
    }
}

TEST(InterpreterTables, DataPrintedAsCharacters) {
    // ESC ( ^ prints 80-9F as characters even in the italic table's control
    // range, skips codes without a character, and LF in it is no line feed.
    const render::Document document = print(asCharacters("A\x0a\x82" "B") + "C");
    EXPECT_EQ(text(document), U"AéBC");
    EXPECT_EQ(document.pages[0].runs.size(), 1u);
    EXPECT_EQ(text(print(characterTable(0) + asCharacters("\xc1\x8a"))), U"A");
}

}  // namespace
