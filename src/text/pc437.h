#pragma once

#include <array>
#include <string>

#include <iconv.h>
#include <locale.h>

// The number of one Unicode character.
using CodePoint = char32_t;

// What decoding gives for bytes that are no character.
constexpr CodePoint kReplacementCharacter = 0xFFFD;
// The byte the label shows where PC437 has nothing that keeps a character's meaning.
constexpr char kMissingCharacter = '?';

// How one character came into PC437.
enum class Pc437Fit {
    exact,           // the code page has the character
    transliterated,  // written as other characters that keep its meaning (none at all for a zero-width one)
    missing,         // nothing fits: written as '?'
};

// Converts Unicode characters to the label's code page, PC437, with iconv:
// exactly where the code page has the character, else by glibc's
// transliteration as the C.UTF-8 locale defines it (the C locale's when that
// locale is not installed), whatever the user's locale, else as '?'.
class Pc437Encoder {
public:
    Pc437Encoder();
    ~Pc437Encoder();
    Pc437Encoder(const Pc437Encoder&) = delete;
    Pc437Encoder& operator=(const Pc437Encoder&) = delete;

    // Appends the PC437 bytes of c to out and says how well they fit. ASCII,
    // controls included, stays as it is; when iconv lacks PC437 altogether
    // every other character is missing.
    Pc437Fit append(CodePoint c, std::string& out);

private:
    iconv_t exact_;
    iconv_t transliterating_;
    locale_t transliterationLocale_;  // (locale_t)0 when C.UTF-8 is not installed
};

// The Unicode characters PC437's bytes stand for, as UTF-8, for showing
// label text on a UTF-8 console.
class Pc437Glyphs {
public:
    // Builds the table with iconv; a byte iconv cannot convert shows as '?'.
    Pc437Glyphs();

    // The UTF-8 of byte's character; the control bytes 0x00-0x1F and 0x7F stay
    // themselves.
    const std::string& character(unsigned char byte) const { return characters_[byte]; }
    // As character, but a control byte 0x01-0x1F or 0x7F gives the picture
    // PC437 shows for it (0x01 a smiling face, 0x1B a left arrow); 0x00 stays.
    const std::string& picture(unsigned char byte) const { return pictures_[byte]; }

private:
    std::array<std::string, 256> characters_;
    std::array<std::string, 256> pictures_;
};

// Whether c is one of the 8-bit control codes U+0080-U+009F, which a
// terminal may obey (0x9B starts a command, as ESC [ does).
constexpr bool isEightBitControl(CodePoint c) { return c >= 0x80 && c <= 0x9F; }

// Appends the UTF-8 of c to out; a surrogate or a number past U+10FFFF gives U+FFFD's.
void appendUtf8(CodePoint c, std::string& out);
