/*
 * Scans the text once from the front, at each step either copying a whole character or escaping a
 * single byte, so after a malformed sequence the scan resumes at the very next byte.
 */
#include "platform/terminal_text.h"

#include "text/utf8.h"

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7f;
// The lowest code point written as is above ASCII: U+0080 to U+009F are the C1 controls.
constexpr CodePoint kFirstPrintableAboveAscii = 0xa0;
constexpr int kOctalDigits = 3;
constexpr int kBitsPerOctalDigit = 3;
constexpr unsigned kOctalDigitMask = 07;

void appendOctal(std::string& shown, unsigned char byte) {
    shown += '\\';
    // Highest digit first, always three digits: ESC, 0x1b, shifted right by 6, 3 and 0 gives 0, 3,
    // 3.
    for (int digit = kOctalDigits - 1; digit >= 0; --digit) {
        shown += static_cast<char>('0' + ((byte >> (digit * kBitsPerOctalDigit)) & kOctalDigitMask));
    }
}

}  // namespace

std::string shownOnTerminal(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= kFirstPrintable && byte < kDelete) {
            shown += text[at++];
            continue;
        }
        const Utf8Character next = byte > kDelete ? firstUtf8Character(text.substr(at)) : Utf8Character{};
        // Length 0 takes the octal branch. So does a well-formed C1 control: U+0085, bytes C2 85,
        // comes out as \302\205, one byte per pass.
        if (next.length > 0 && next.character >= kFirstPrintableAboveAscii) {
            shown.append(text.substr(at, next.length));
            at += next.length;
        } else {
            appendOctal(shown, byte);
            ++at;
        }
    }
    return shown;
}
