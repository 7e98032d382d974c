/*
 * Runs side-file bytes through SideFileDecoder and then, line by line, through LabelSpeller, and
 * checks the PC437 text and the count of characters that have no place in it. Cases go through
 * expectDecoded, which repeats them with several piece sizes, so a result may not depend on where
 * the input is divided. The automatic charset is tested for its choice between UTF-16, UTF-8 and
 * plain bytes, the forced ones for keeping to their charset whatever the bytes look like. Tab
 * expansion, the limit on undecided input and the upper half of PC437 have tests of their own.
 */
#include "label/label_spelling.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tape/side_file_decoder.h"
#include "text/pc437.h"

namespace {

constexpr std::size_t kBlock = 4096;
const std::string kUtf8Mark = "\xef\xbb\xbf";

// text as UTF-16 in the byte order asked for, after its byte-order mark.
std::string utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
    for (const char16_t unit : text) {
        // Splits the 16-bit unit by value, so the result does not depend on the byte order of the
        // machine: é, 0x00E9, becomes 00 E9 big-endian and E9 00 little-endian.
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// What a side file's bytes come to on the label: decoded, then spelled in
// PC437 line by line, with the characters PC437 lacks counted.
struct Decoded {
    std::string text;
    UnprintableCharacters unprintable;
    bool ended = false;
};

// Decodes bytes handed over in pieces of at most piece bytes and spells the text as the label does.
Decoded decodeInPieces(Charset charset, const std::string& bytes, std::size_t piece) {
    SideFileDecoder decoder(charset);
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        decoder.decode(std::string_view(bytes).substr(at, piece), text);
    }
    Decoded result;
    result.ended = decoder.ended();
    // Brings out what the decoder still holds, such as a sequence cut short or text it has not yet
    // decided on; without it the end of the file could be missing.
    decoder.finish(text);
    LabelSpeller speller;
    int line = 1;
    for (std::size_t start = 0;; ++line) {
        const std::size_t end = text.find('\n', start);
        // With no further line feed end is npos, and substr clamps the huge count to the rest of
        // the text. Text ending in a line feed therefore yields one last empty line.
        result.text += speller.spelled(std::string_view(text).substr(start, end - start), line);
        if (end == std::string::npos) break;
        result.text += '\n';
        start = end + 1;
    }
    result.unprintable = speller.unprintable();
    return result;
}

struct DecoderCase {
    const char* name;
    std::string bytes;
    std::string text;  // the label text, in PC437
    // Counts occurrences, not distinct characters; first and firstLine describe the earliest one
    // and stay 0 when there is none.
    int unprintable = 0;
    CodePoint first = 0;
    int firstLine = 0;
    Charset charset = Charset::automatic;
};

void expectDecoded(const DecoderCase& c) {
    // Whole, byte by byte, in odd pieces, and in the stream's blocks.
    for (const std::size_t piece : {c.bytes.size() + 1, std::size_t{1}, std::size_t{3}, kBlock}) {
        SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
        const Decoded decoded = decodeInPieces(c.charset, c.bytes, piece);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.unprintable.count, c.unprintable);
        EXPECT_EQ(decoded.unprintable.first, c.first);
        EXPECT_EQ(decoded.unprintable.firstLine, c.firstLine);
    }
}

TEST(LabelSpelling, ReadsUtf8AsPc437) {
    const std::vector<DecoderCase> cases = {
        {"plain ASCII", "Title\nTrack one\n", "Title\nTrack one\n"},
        {"accents and an en dash", "Sigur Rós – Hoppípolla\n", "Sigur R\xa2s - Hopp\xa1polla\n"},
        {"umlauts", "Hüsker Dü\nMotörhead\nCafé", "H\x81sker D\x81\nMot\x94rhead\nCaf\x82"},
        {"em dash, curly quotes, ellipsis", "“Hi” — ‘there’…", "\"Hi\" - 'there'..."},
        {"ligatures", "ﬁne ﬂow œuvre", "fine flow oeuvre"},
        {"box drawing and symbols PC437 has", "½ £ ß ñ å ─┼║", "\xab \x9c \xe1 \xa4 \x86 \xc4\xc5\xba"},
        {"a byte-order mark is dropped", kUtf8Mark + "Title\n", "Title\n"},
        {"a mark and nothing else", kUtf8Mark, ""},
        {"Japanese, counted with its first character and line", "Title\nOne\nTwo\nCity 坂本 Blue 坂\n",
         "Title\nOne\nTwo\nCity ?? Blue ?\n", 3, U'坂', 4},
        {"crlf line ends of a UTF-8 file", "Café\r\nDü\r\n", "Caf\x82\nD\x81\n"},
        {"Control-Z ends a UTF-8 file", "é\x1a\xff more", "\x82"},
        {"a multi-byte character across the block boundary", std::string(kBlock - 1, 'a') + "é" + "b",
         std::string(kBlock - 1, 'a') + "\x82" + "b"},
    };
    for (const DecoderCase& c : cases) expectDecoded(c);
}

// One invalid sequence decides for the whole file: when 0xFF follows "Café", the é seen earlier
// comes back as its two bytes C3 A9, not as 0x82. Text that looked valid so far can thus not be
// settled as UTF-8 before the choice is made.
TEST(LabelSpelling, KeepsTheBytesOfFilesThatAreNotUtf8) {
    const std::vector<DecoderCase> cases = {
        {"a legacy PC437 file", "Mot\x94rhead \xc4\xc4 \xb0\xb1\n\xe1\x9c", "Mot\x94rhead \xc4\xc4 \xb0\xb1\n\xe1\x9c"},
        {"invalid UTF-8 after valid UTF-8", "Café \xff", "Caf\xc3\xa9 \xff"},
        {"a sequence cut short", "Caf\xc3", "Caf\xc3"},
        {"an overlong form", "a\xc0\x80", "a\xc0\x80"},
        {"PC437 box drawing that is no UTF-8", "\xc9\xcd\xcd\xbb", "\xc9\xcd\xcd\xbb"},
        {"the start of a UTF-16 mark alone", "\xff", "\xff"},
        {"the start of a UTF-8 mark alone", "\xef\xbb", "\xef\xbb"},
        {"control bytes stay", "a\x1b]0;x\x07\x1b[2J", "a\x1b]0;x\x07\x1b[2J"},
        {"empty file", "", ""},
    };
    for (const DecoderCase& c : cases) expectDecoded(c);
}

// A surrogate pair counts as one character and gives a single '?', a lone surrogate another, hence
// 2 with U+1F600 first.
TEST(LabelSpelling, ReadsUtf16ByItsByteOrderMark) {
    // The literal is split after the Control-Z escape because the a and f of "after" are hex
    // digits and would join it. Control-Z ends the text, and the tab after the five letters of
    // Track becomes three spaces, up to column 8.
    const std::u16string text = u"Café – 坂\r\nTrack\tone\r\n\x1a" u"after";
    const std::string expected = "Caf\x82 - ?\nTrack   one\n";
    for (const bool bigEndian : {false, true}) {
        expectDecoded({bigEndian ? "big-endian" : "little-endian", utf16(text, bigEndian), expected, 1, U'坂', 1});
    }
    // A surrogate pair for a character PC437 lacks, and a lone surrogate.
    expectDecoded({"surrogates", utf16(u"\U0001F600\xd800x", false), "??x", 2, 0x1F600, 1});
}

TEST(LabelSpelling, ForcedCharsetsReadEveryFileTheirWay) {
    // Undefined or malformed bytes are reported as the replacement character, while latin1 turns
    // 0x80 into code point 0x80, which PC437 lacks. A UTF-8 mark settles automatic reading, so a
    // later bad byte becomes '?' instead of sending the file back to plain bytes.
    const std::vector<DecoderCase> cases = {
        {"cp437 keeps UTF-8 bytes", "Caf\xc3\xa9", "Caf\xc3\xa9", 0, 0, 0, Charset::cp437},
        {"cp437 keeps a byte-order mark", kUtf8Mark + "x", kUtf8Mark + "x", 0, 0, 0, Charset::cp437},
        {"latin1", "Caf\xe9 \xbd\n\x80", "Caf\x82 \xab\n?", 1, 0x80, 2, Charset::latin1},
        {"utf-8 drops the mark", kUtf8Mark + "Dü", "D\x81", 0, 0, 0, Charset::utf8},
        {"utf-8 shows bytes that are no character as '?'", "a\xff\n\xc3", "a?\n?", 2, kReplacementCharacter, 1,
         Charset::utf8},
        {"utf-8 does not look for a UTF-16 mark", "\xff\xfe" "a", "??a", 2, kReplacementCharacter, 1, Charset::utf8},
        {"a UTF-8 mark makes automatic reading take UTF-8", kUtf8Mark + "Caf\xe9", "Caf?", 1, kReplacementCharacter,
         1},
        {"cp1252 reads Latin-1 letters", "Caf\xe9 M\xfcller \xbd", "Caf\x82 M\x81ller \xab", 0, 0, 0, Charset::cp1252},
        {"cp1252 reads its quotes and dashes", "\x93Hi\x94 \x96 don\x92t\x85", "\"Hi\" - don't...", 0, 0, 0,
         Charset::cp1252},
        {"cp1252's undefined bytes form no character", "a\x81\nb\x9d", "a?\nb?", 2, kReplacementCharacter, 1,
         Charset::cp1252},
        {"cp1252 keeps ASCII and control bytes", "a\tb\x1b", "a       b\x1b", 0, 0, 0, Charset::cp1252},
    };
    for (const DecoderCase& c : cases) expectDecoded(c);
}

TEST(LabelSpelling, ExpandsTabsToTheNextMultipleOfEight) {
    // Columns are counted in characters as read, before spelling: the ellipsis takes one column,
    // so its tab adds 7 spaces even though three dots are written. A tab on a stop still moves on,
    // from column 8 to 16.
    const std::vector<DecoderCase> cases = {
        {"tab at column 0", "\tA", "        A"},
        {"tab at column 3", "abc\tA", "abc     A"},
        {"tab at column 7", "abcdefg\tA", "abcdefg A"},
        {"tab at column 8", "abcdefgh\tA", "abcdefgh        A"},
        {"two tabs", "a\t\tb", "a               b"},
        {"columns count from the last line feed", "abcde\n\tx", "abcde\n        x"},
        {"carriage returns take no column", "ab\r\r\tc", "ab      c"},
        {"a UTF-8 character takes one column", "é\tx", "\x82       x"},
        {"a transliterated character takes one column, as written", "…\tx", "...       x"},
        {"a PC437 byte takes one column", "\x94\tx", "\x94       x"},
        {"forced cp437 expands too", "ab\tc", "ab      c", 0, 0, 0, Charset::cp437},
    };
    for (const DecoderCase& c : cases) expectDecoded(c);
}

TEST(LabelSpelling, AutomaticReadingDecidesWithinItsLimit) {
    // Valid UTF-8 is held for at most 1 MiB from its first non-ASCII byte;
    // an invalid byte within the limit keeps the bytes, one after it is '?'.
    constexpr std::size_t kLimit = std::size_t{1} << 20;
    const std::string twoByte = "\xc3\xa9";
    std::string within;
    // Gives 524,287 pairs, 1,048,574 bytes, so the invalid byte after them is still within the
    // limit; one more pair fills it exactly. The leading "T" and line feed are ASCII and do not
    // count toward it.
    for (std::size_t i = 0; i < kLimit / 2 - 1; ++i) within += twoByte;
    const std::string pastLimit = within + twoByte;
    for (const std::size_t piece : {kBlock, std::size_t{7}}) {
        SCOPED_TRACE(piece);
        const Decoded bytes = decodeInPieces(Charset::automatic, "T\n" + within + "\xff", piece);
        EXPECT_EQ(bytes.text, "T\n" + within + "\xff");
        EXPECT_EQ(bytes.unprintable.count, 0);
        const Decoded utf8 = decodeInPieces(Charset::automatic, "T\n" + pastLimit + "\xff", piece);
        EXPECT_EQ(utf8.text, "T\n" + std::string(kLimit / 2, '\x82') + "?");
        EXPECT_EQ(utf8.unprintable.count, 1);
        EXPECT_EQ(utf8.unprintable.firstLine, 2);
    }
}

TEST(LabelSpelling, EveryPc437CharacterReadBackFromUtf8IsItsByte) {
    const Pc437Glyphs glyphs;
    std::string utf8;
    std::string bytes;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        // Pairs each byte's glyph with the byte itself; spelling has to undo the glyph table
        // exactly over 0x80 to 0xFF.
        utf8 += glyphs.character(static_cast<unsigned char>(byte));
        bytes += static_cast<char>(byte);
    }
    expectDecoded({"all 128 upper characters", utf8, bytes});
}

}  // namespace
