#pragma once
// UTF-8 and UTF-16 side files told apart and decoded.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/code_page.h"
#include "text/utf8.h"

// The Unicode encodings a side file may be written in.
enum class UnicodeEncoding {
    utf8,
    utf16LittleEndian,
    utf16BigEndian,
    latin1,       // ISO 8859-1: each byte is the character of the same number
    windows1252,  // Windows-1252, through iconv; its five undefined bytes form no character
};

// Turns the bytes of one encoding into characters, piece by piece: a sequence
// that one piece cuts off is completed by the next. Bytes that form no
// character (invalid UTF-8, one U+FFFD per maximal invalid part as Unicode
// recommends; a lone UTF-16 surrogate; a sequence the input ends inside) give
// U+FFFD, and the decoder remembers that it met them.
class UnicodeDecoder {
public:
    // A decoder for encoding; for Windows-1252 it loads the code page's table
    // (when iconv lacks the code page, every byte from 80h up forms no character).
    explicit UnicodeDecoder(UnicodeEncoding encoding);

    // Appends to out the characters that bytes complete.
    void decode(std::string_view bytes, std::u32string& out);
    // Ends the input: an unfinished sequence gives U+FFFD.
    void finish(std::u32string& out);
    // Whether any bytes so far formed no character.
    bool metInvalid() const { return metInvalid_; }

private:
    void decodeUtf16(unsigned char byte, std::u32string& out);
    void invalid(std::u32string& out);

    UnicodeEncoding encoding_;
    std::optional<CodePageCharacters> byteTable_;  // Windows-1252 only, when its converter loads
    bool metInvalid_ = false;
    Utf8Decoder utf8_;
    // UTF-16: the first byte of a unit, and a high surrogate awaiting its low one.
    int pendingByte_ = -1;
    std::uint16_t highSurrogate_ = 0;
};
