#include "platform/terminal_text.h"

#include <cstdint>

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7f;
constexpr unsigned char kContinuationMask = 0xc0;
constexpr unsigned char kContinuationTag = 0x80;
// The lowest code point written as is above ASCII: U+0080 to U+009F are the C1 controls.
constexpr std::uint32_t kFirstPrintableAboveAscii = 0xa0;
constexpr std::uint32_t kFirstSurrogate = 0xd800;
constexpr std::uint32_t kLastSurrogate = 0xdfff;
constexpr std::uint32_t kLastCodePoint = 0x10ffff;
constexpr int kOctalDigits = 3;
constexpr int kBitsPerOctalDigit = 3;
constexpr unsigned kOctalDigitMask = 07;

// The UTF-8 lead bytes: the bits that mark one (mask, tag), how many bytes
// its sequence has, and the smallest code point that needs that many (any
// less is an overlong form).
struct Lead {
    unsigned char mask;
    unsigned char tag;
    int length;
    std::uint32_t smallest;
};
constexpr Lead kLeads[] = {{0xe0, 0xc0, 2, 0x80}, {0xf0, 0xe0, 3, 0x800}, {0xf8, 0xf0, 4, 0x10000}};
constexpr int kBitsPerContinuation = 6;

// The length of the well-formed, printable UTF-8 character at text[at], or 0.
std::size_t printableCharacterAt(std::string_view text, std::size_t at) {
    const auto first = static_cast<unsigned char>(text[at]);
    for (const Lead& lead : kLeads) {
        if ((first & lead.mask) != lead.tag) continue;
        if (text.size() - at < static_cast<std::size_t>(lead.length)) return 0;
        std::uint32_t codePoint = first & static_cast<unsigned char>(~lead.mask);
        for (int i = 1; i < lead.length; ++i) {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            if ((byte & kContinuationMask) != kContinuationTag) return 0;
            codePoint = (codePoint << kBitsPerContinuation) | (byte & static_cast<unsigned char>(~kContinuationMask));
        }
        const bool wellFormed = codePoint >= lead.smallest && codePoint <= kLastCodePoint &&
                                (codePoint < kFirstSurrogate || codePoint > kLastSurrogate);
        return wellFormed && codePoint >= kFirstPrintableAboveAscii ? static_cast<std::size_t>(lead.length) : 0;
    }
    return 0;
}

void appendOctal(std::string& shown, unsigned char byte) {
    shown += '\\';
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
        const std::size_t length = byte > kDelete ? printableCharacterAt(text, at) : 0;
        if (length > 0) {
            shown.append(text.substr(at, length));
            at += length;
        } else {
            appendOctal(shown, byte);
            ++at;
        }
    }
    return shown;
}
