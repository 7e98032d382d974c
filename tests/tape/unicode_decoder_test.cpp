/*
 * Checks that UnicodeDecoder turns UTF-8, UTF-16 in either byte order and Latin-1 into characters,
 * with a replacement character for what cannot be decoded. Each case runs several times with its
 * bytes cut into pieces of different sizes, so the decoder has to carry an unfinished character
 * from one decode call to the next. finish must follow the last piece, before the output and
 * metInvalid are compared.
 */
#include "tape/unicode_decoder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr CodePoint kBad = kReplacementCharacter;

struct DecodeCase {
    const char* name;
    UnicodeEncoding encoding;
    // May contain zero bytes, so the UTF-16 cases with a \0 give the length; without it the string
    // would end at the first zero.
    std::string bytes;
    std::u32string characters;
    bool invalid;
};

TEST(UnicodeDecoderTest, DecodesWholeOrInPiecesAndReplacesWhatIsNoCharacter) {
    using enum UnicodeEncoding;
    // The pair D83Dh DE00h stands for 10000h + 3Dh * 400h + 200h = 1F600h. For broken UTF-8, a
    // valid start cut short gives one replacement (E5h 9Dh before z), but ED A0 80 gives three,
    // because A0h cannot follow EDh and so each byte fails by itself.
    const std::vector<DecodeCase> cases = {
        {"UTF-8 of one to four bytes", utf8, "a\xc3\xa9\xe5\x9d\x82\xf0\x9f\x98\x80", U"aé坂\U0001F600", false},
        {"UTF-8 limits", utf8, "\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf",
         U"\u0080\u07ff\u0800\uffff\U0010FFFF", false},
        {"a byte-order mark is a character here", utf8, "\xef\xbb\xbfx", U"\ufeffx", false},
        {"a lone continuation byte", utf8, "a\x80z", {U'a', kBad, U'z'}, true},
        {"overlong two-byte form", utf8, "\xc0\x80", {kBad, kBad}, true},
        {"overlong three-byte form", utf8, "\xe0\x80\x80", {kBad, kBad, kBad}, true},
        {"a surrogate", utf8, "\xed\xa0\x80", {kBad, kBad, kBad}, true},
        {"past U+10FFFF", utf8, "\xf4\x90\x80\x80", {kBad, kBad, kBad, kBad}, true},
        {"a byte that never starts a character", utf8, "\xf5x\xff", {kBad, U'x', kBad}, true},
        {"a sequence cut short is one replacement", utf8, "\xe5\x9dz", {kBad, U'z'}, true},
        {"a sequence the input ends inside", utf8, "a\xf0\x9f\x98", {U'a', kBad}, true},
        {"UTF-16 LE", utf16LittleEndian, std::string("a\0\xe9\0\x42\x57", 6), U"aé坂", false},
        {"UTF-16 BE", utf16BigEndian, std::string("\0a\0\xe9\x57\x42", 6), U"aé坂", false},
        {"UTF-16 LE surrogate pair", utf16LittleEndian, std::string("\x3d\xd8\x00\xde", 4), U"\U0001F600", false},
        {"UTF-16 BE surrogate pair", utf16BigEndian, std::string("\xd8\x3d\xde\x00", 4), U"\U0001F600", false},
        {"a high surrogate without its low one", utf16LittleEndian, std::string("\x3d\xd8z\0", 4), {kBad, U'z'}, true},
        {"a low surrogate alone", utf16BigEndian, std::string("\xde\x00\0z", 4), {kBad, U'z'}, true},
        {"an odd byte at the end", utf16LittleEndian, std::string("a\0b", 3), {U'a', kBad}, true},
        {"a high surrogate at the end", utf16BigEndian, "\xd8\x3d", {kBad}, true},
        {"Latin-1", latin1, "Caf\xe9 \x80\xff", U"Café \u0080ÿ", false},
    };
    for (const DecodeCase& c : cases) {
        for (const std::size_t piece : {c.bytes.size(), std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            // A fresh decoder for each piece size, as bytes held back and the invalid mark would
            // otherwise leak into the next run.
            UnicodeDecoder decoder(c.encoding);
            std::u32string out;
            for (std::size_t at = 0; at < c.bytes.size(); at += piece) {
                decoder.decode(std::string_view(c.bytes).substr(at, piece), out);
            }
            // Only here can the decoder know that nothing follows: the F0 9F 98 at the end of a
            // case becomes its single replacement now.
            decoder.finish(out);
            EXPECT_EQ(out, c.characters);
            EXPECT_EQ(decoder.metInvalid(), c.invalid);
        }
    }
}

}  // namespace
