/*
 * Checks the guess whether a text is in Latin-1 or Windows-1252 rather than in PC437. Samples are
 * written in UTF-8, turned into a code page by encoded, and fed to Windows1252Evidence by
 * likelyInPieces, which calls look for each piece, then finish, then likely. The last test puts
 * the question to SideFileDecoder, where the chosen charset matters as well as the bytes.
 */
#include "tape/windows1252_evidence.h"

#include <iconv.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tape/side_file_decoder.h"

namespace {

// text (UTF-8) in the code page iconv knows as codePage; the test fails when a character does not fit.
std::string encoded(const std::string& text, const char* codePage) {
    // iconv_open takes the target encoding first and the source second.
    const iconv_t converter = iconv_open(codePage, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv lacks " << codePage;
        return {};
    }
    std::string in = text;
    // Large enough for the code pages used here: they spend one byte on a character, and UTF-8
    // spends at least one.
    std::string out(text.size(), '\0');
    // iconv moves these pointers and lowers the counts as it converts, so they are kept apart from
    // the strings they point into.
    char* inPointer = in.data();
    char* outPointer = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) {
        ADD_FAILURE() << "'" << text << "' does not fit " << codePage;
    }
    iconv_close(converter);
    // What is left of outLeft was never written. "Noël" is 5 bytes in UTF-8 and 4 in Latin-1, so
    // one byte is cut off.
    out.resize(out.size() - outLeft);
    return out;
}

// The verdict on bytes handed over in pieces of piece bytes.
bool likelyInPieces(const std::string& bytes, std::size_t piece) {
    Windows1252Evidence evidence;
    for (std::size_t at = 0; at < bytes.size(); at += piece) evidence.look(std::string_view(bytes).substr(at, piece));
    evidence.finish();
    return evidence.likely();
}

// Real track lists, written in UTF-8 here and encoded at test time.
struct Text {
    const char* name;
    const char* utf8;
};
const std::vector<Text> kAccentedTexts = {
    {"French", "Café Mix\nÉtienne Daho - Week-end à Rome\nLa Javanaise (reprise), été 1986\n"},
    {"German", "Straßenfeger\nDie Ärzte - Männer sind Schweine\nKraftwerk - Schöne neue Welt\n"},
    {"Spanish", "Canciones de España\nEl niño - Mañana será otro día\nLa última canción\n"},
    {"Italian", "Perché no\nLa città di Lucio Dalla\nCosì è la vita\n"},
    {"Swedish", "Sommar på Öland\nÅsa Jinder - Följ med\nKärlek och ära\n"},
    {"one accent only", "Café del Mar\nTrack two\n"},
    {"an accented capital inside a word", "GARÇON\n"},
    {"a word ending the file", "Noël"},
};

TEST(Windows1252EvidenceTest, TellsLatin1AndWindows1252TextsFromPc437Ones) {
    for (const Text& text : kAccentedTexts) {
        for (const char* codePage : {"ISO-8859-1", "CP1252"}) {
            const std::string bytes = encoded(text.utf8, codePage);
            // A piece longer than the text hands it over in one call. Pieces of one byte put a
            // letter and both its neighbours in separate calls, so the verdict must not depend on
            // where the text is cut.
            for (const std::size_t piece : {bytes.size() + 1, std::size_t{1}, std::size_t{2}}) {
                SCOPED_TRACE(std::string(text.name) + " in " + codePage + ", pieces of " + std::to_string(piece));
                EXPECT_TRUE(likelyInPieces(bytes, piece));
            }
        }
        // The same words in PC437 must give the opposite verdict. There é is 82h, which
        // Windows-1252 reads as a low quotation mark and not as a letter.
        const std::string pc437 = encoded(text.utf8, "CP437");
        for (const std::size_t piece : {pc437.size() + 1, std::size_t{1}, std::size_t{2}}) {
            SCOPED_TRACE(std::string(text.name) + " in CP437, pieces of " + std::to_string(piece));
            EXPECT_FALSE(likelyInPieces(pc437, piece));
        }
    }
}

TEST(Windows1252EvidenceTest, WeighsWhatStandsBesideTheLetters) {
    struct Case {
        const char* name;
        const char* utf8;
        const char* codePage;
        bool likely;
    };
    // Most cases turn on bytes that mean something in both code pages. The ═ of PC437 is CDh,
    // which is Í in Windows-1252, so "═Title═" could pass for a word with accented capitals at its
    // ends; likewise Ä is C4h, the ─ of PC437. ß is E1h in PC437 and á in Windows-1252, so it
    // proves nothing either way.
    const std::vector<Case> cases = {
        {"curly apostrophes beside a Latin-1 letter", "Don’t Stop – Café\n", "CP1252", true},
        {"several words, one letter each", "déjà vu, naïve, Zoë\n", "CP1252", true},
        {"a framed title", "╔══Side A══╗\n║ Mixtape ║\n╚═════════╝\n", "CP437", false},
        {"box drawing right beside words", "═Title═\n─Track─\n╡Side A╞\n", "CP437", false},
        {"block shading between words", "Track ░▒▓ one\n", "CP437", false},
        {"PC437 Greek and symbols between spaces", "α π Σ ± ° ²\n", "CP437", false},
        {"ß, a letter in both", "Straße\n", "CP437", false},
        {"curly quotes alone", "“Hi”\n", "CP1252", false},
        // The price of letting frames touch words: such a capital alone is no evidence.
        {"a word-initial capital alone", "Ärger\n", "CP1252", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.codePage);
        EXPECT_EQ(likelyInPieces(encoded(c.utf8, c.codePage), 1), c.likely);
    }
}

TEST(Windows1252EvidenceTest, AByteWindows1252LacksRulesItOut) {
    // Ü is 9Ah in PC437 and š in Windows-1252; ü is 81h, which Windows-1252 leaves undefined.
    EXPECT_TRUE(likelyInPieces("Caf\xe9 \xe9t\xe9", 1));
    // One undefined byte outweighs the three letters that were enough on the line above.
    EXPECT_FALSE(likelyInPieces("Caf\xe9 \xe9t\xe9 M\x81ller", 1));
    EXPECT_FALSE(likelyInPieces("", 1));
    // Without a byte above 7Fh there is no evidence, and the answer is no, as for the empty text.
    EXPECT_FALSE(likelyInPieces("Plain ASCII only\n", 1));
}

// Automatic reading says so only for a text it took as PC437.
TEST(Windows1252EvidenceTest, TheDecoderAsksOnlyWhenItReadsPc437) {
    struct Case {
        const char* name;
        std::string bytes;
        Charset charset;
        bool looksLikeWindows1252;
    };
    // The first two texts reach the decoder as bytes that are not valid UTF-8, so both are read as
    // PC437 and only the evidence tells them apart. The fourth has Latin-1 bytes too, but there
    // the charset was named explicitly and the answer stays no.
    const std::vector<Case> cases = {
        {"Latin-1 taken as PC437", encoded("Café Mix\nÉté\n", "ISO-8859-1"), Charset::automatic, true},
        {"PC437 taken as PC437", encoded("Café Mix\nÉté\n", "CP437"), Charset::automatic, false},
        {"UTF-8", "Café Mix\n", Charset::automatic, false},
        {"Latin-1 read as cp437 on purpose", encoded("Café Mix\n", "ISO-8859-1"), Charset::cp437, false},
        {"Latin-1 read as cp1252", encoded("Café Mix\n", "ISO-8859-1"), Charset::cp1252, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SideFileDecoder decoder(c.charset);
        std::string text;
        decoder.decode(c.bytes, text);
        // The answer is asked for only after finish, when the decoder has seen the end of the
        // text.
        decoder.finish(text);
        EXPECT_EQ(decoder.looksLikeWindows1252(), c.looksLikeWindows1252);
    }
}

}  // namespace
