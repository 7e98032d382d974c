#pragma once
// The one UTF-8 encoder, validator and decoder.

#include <cstddef>
#include <string>
#include <string_view>

// The number of one Unicode character.
using CodePoint = char32_t;

// What decoding gives for bytes that are no character.
constexpr CodePoint kReplacementCharacter = 0xFFFD;
// The highest number Unicode gives a character.
constexpr CodePoint kLastCodePoint = 0x10FFFF;

// Whether c is one of the 8-bit control codes U+0080-U+009F, which a
// terminal may obey (0x9B starts a command, as ESC [ does).
constexpr bool isEightBitControl(CodePoint c) { return c >= 0x80 && c <= 0x9F; }

// Appends the UTF-8 of c to out; a surrogate or a number past U+10FFFF gives U+FFFD's.
void appendUtf8(CodePoint c, std::string& out);

// Turns UTF-8 into characters one byte at a time, so that a sequence cut
// between two pieces of input is completed by the next. Only well-formed
// sequences give characters: a stray continuation, a lead byte that cannot
// start one, an overlong form, a surrogate, a number past U+10FFFF and a
// sequence cut short each give one U+FFFD per maximal invalid part, as the
// Unicode standard recommends.
class Utf8Decoder {
public:
    // Appends to out what byte completes (nothing, a character, or U+FFFD for
    // an invalid part, then byte's own character or U+FFFD when it starts
    // afresh); true when it ended an invalid part.
    bool decode(unsigned char byte, std::u32string& out);
    // Ends the input: an unfinished sequence gives U+FFFD and true.
    bool finish(std::u32string& out);

private:
    // The bits gathered so far, the continuation bytes still due and the
    // range the next one must lie in (narrower after some lead bytes).
    CodePoint partial_ = 0;
    int continuationsDue_ = 0;
    unsigned char lowest_ = 0;
    unsigned char highest_ = 0;
};

// One character read from the start of UTF-8 text.
struct Utf8Character {
    CodePoint character = kReplacementCharacter;
    std::size_t length = 0;  // its bytes; 0 when the text starts with no well-formed character
};

// The character text starts with; length 0 for empty text or one that starts
// with an invalid or cut sequence.
Utf8Character firstUtf8Character(std::string_view text);

// Whether text is well-formed UTF-8 throughout (empty text is).
bool isUtf8(std::string_view text);

// Whether every byte of text is ASCII, below 80h (empty text is).
bool isAscii(std::string_view text);

// The longest start of UTF-8 text that is at most limit bytes and does not
// cut a character in two; text shorter than limit is kept whole.
std::size_t utf8CutLength(std::string_view text, std::size_t limit);
