#include "platform/job_title.h"

#include <array>
#include <cstdint>

namespace {

// Unicode of the code page 437 characters 0x80-0xFF.
constexpr std::array<char16_t, 128> kCodePage437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr unsigned char kFirstHighByte = 0x80;
// A UTF-8 continuation byte is 10xxxxxx: these bits tell it, the rest carry the code.
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationTag = 0x80;
constexpr unsigned char kPayloadMask = 0x3F;
constexpr int kPayloadBits = 6;
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

// Length of the UTF-8 sequence that starts with lead, or 0 when lead cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < kFirstHighByte) return 1;
    if ((lead & 0xE0) == 0xC0) return lead >= 0xC2 ? 2 : 0;  // C0 and C1 only make overlong forms
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return lead <= 0xF4 ? 4 : 0;   // past F4 lies beyond U+10FFFF
    return 0;
}

// Whether text is well-formed UTF-8: no stray, overlong, surrogate or out-of-range sequences.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceLength(lead);
        if (length == 0 || i + length > text.size()) return false;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & kContinuationMask) != kContinuationTag) return false;
            code = (code << kPayloadBits) | (next & kPayloadMask);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (overlong || surrogate || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

// Appends code (below U+10000, as every code page 437 character is) in UTF-8.
void appendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> kPayloadBits));
        text += static_cast<char>(kContinuationTag | (code & kPayloadMask));
    } else {
        text += static_cast<char>(0xE0 | (code >> (2 * kPayloadBits)));
        text += static_cast<char>(kContinuationTag | ((code >> kPayloadBits) & kPayloadMask));
        text += static_cast<char>(kContinuationTag | (code & kPayloadMask));
    }
}

// text with every byte read as a code page 437 character.
std::string fromCodePage437(std::string_view text) {
    std::string utf8;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < kFirstHighByte) {
            utf8 += c;
        } else {
            appendUtf8(utf8, kCodePage437High[byte - kFirstHighByte]);
        }
    }
    return utf8;
}

}  // namespace

std::string jobTitle(std::string_view labelTitle) {
    std::string title = isUtf8(labelTitle) ? std::string(labelTitle) : fromCodePage437(labelTitle);
    for (char& c : title) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < kFirstPrintable || byte == kDelete) c = ' ';
    }
    if (title.size() > kMaxJobTitleBytes) {
        std::size_t end = kMaxJobTitleBytes;
        // Back up over continuation bytes so that no character is cut in two.
        while (end > 0 && (static_cast<unsigned char>(title[end]) & kContinuationMask) == kContinuationTag) --end;
        title.resize(end);
    }
    // The title block centres titles itself, so the spaces around one say nothing.
    const std::size_t first = title.find_first_not_of(' ');
    if (first == std::string::npos) return kUntitledJob;
    return title.substr(first, title.find_last_not_of(' ') + 1 - first);
}
