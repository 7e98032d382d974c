#pragma once
// PC437's bytes as the Unicode characters they stand for, for the console.

#include <array>
#include <string>

#include "text/utf8.h"

// The Unicode characters PC437's bytes stand for, as UTF-8, for showing
// label text on a UTF-8 console.
class Pc437Glyphs {
public:
    // Builds the table from the code page's converter; a byte it cannot
    // convert, or every byte from 0x80 when it is missing, shows as '?'.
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
