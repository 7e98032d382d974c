#include "tape/windows1252_evidence.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kFirstHighByte = 0x80;

// PC437's letters: Ç to Ü, á to Ñ, and ß.
bool isPc437Letter(int byte) {
    return (byte >= 0x80 && byte <= 0x9A) || (byte >= 0xA0 && byte <= 0xA5) || byte == 0xE1;
}

// Windows-1252's letters: À to ÿ without × and ÷, the letters it adds in
// 80h-9Fh, and the right single quote that stands in words as an apostrophe.
bool isWindows1252Letter(int byte) {
    constexpr std::array kAddedLetters = {0x83, 0x8A, 0x8C, 0x8E, 0x92, 0x9A, 0x9C, 0x9E, 0x9F};
    if (byte >= 0xC0) return byte != 0xD7 && byte != 0xF7;
    return std::find(kAddedLetters.begin(), kAddedLetters.end(), byte) != kAddedLetters.end();
}

// The bytes Windows-1252 leaves undefined.
bool isWindows1252Undefined(int byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// PC437's box-drawing and block bytes, which Windows-1252 has as capitals from C0h.
bool isPc437Frame(int byte) { return byte >= 0xB0 && byte <= 0xDF; }

bool isAsciiLetter(int byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

}  // namespace

void Windows1252Evidence::look(std::string_view bytes) {
    for (const char c : bytes) {
        const int byte = static_cast<unsigned char>(c);
        if (isWindows1252Undefined(byte)) undefinedMet_ = true;
        if (last_ != kNone) weigh(beforeLast_, last_, byte);
        beforeLast_ = last_;
        last_ = byte;
    }
}

void Windows1252Evidence::finish() {
    if (last_ != kNone) weigh(beforeLast_, last_, kNone);
    beforeLast_ = kNone;
    last_ = kNone;
}

void Windows1252Evidence::weigh(int left, int byte, int right) {
    if (byte < kFirstHighByte) return;
    // A frame byte may well touch the word it frames ("═Title═"); only
    // between two letters is it no frame.
    const bool inWord = isPc437Frame(byte) ? isAsciiLetter(left) && isAsciiLetter(right)
                                           : isAsciiLetter(left) || isAsciiLetter(right);
    if (!inWord) return;
    if (isPc437Letter(byte)) ++pc437Letters_;
    if (isWindows1252Letter(byte)) ++windows1252Letters_;
}
