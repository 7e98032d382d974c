/*
 * Turns bytes into code points one at a time, by the encoding fixed at construction. A UTF-16 unit
 * or surrogate pair cut off between two decode calls waits in member state, so pieces must arrive
 * in order and finish must follow the last one. The UTF-16 and Windows-1252 paths report bad input
 * through invalid, which sets a flag that nothing here clears, finish included.
 */
#include "tape/unicode_decoder.h"

#include <utility>

namespace {

constexpr unsigned char kFirstNonAscii = 0x80;

// UTF-16.
constexpr int kNoPendingByte = -1;
constexpr int kByteShift = 8;
constexpr std::uint16_t kFirstHighSurrogate = 0xD800;
constexpr std::uint16_t kFirstLowSurrogate = 0xDC00;
constexpr std::uint16_t kLastLowSurrogate = 0xDFFF;
constexpr int kSurrogateShift = 10;
constexpr CodePoint kFirstSupplementary = 0x10000;

bool isHighSurrogate(std::uint16_t unit) { return unit >= kFirstHighSurrogate && unit < kFirstLowSurrogate; }
bool isLowSurrogate(std::uint16_t unit) { return unit >= kFirstLowSurrogate && unit <= kLastLowSurrogate; }

}  // namespace

UnicodeDecoder::UnicodeDecoder(UnicodeEncoding encoding) : encoding_(encoding) {
    if (encoding != UnicodeEncoding::windows1252) return;
    std::expected<CodePageCharacters, std::string> table = CodePageCharacters::load(CodePage::windows1252);
    // A failed load is not reported: byteTable_ stays empty, and decode then knows only bytes
    // below 80h.
    if (table) byteTable_.emplace(std::move(*table));
}

void UnicodeDecoder::decode(std::string_view bytes, std::u32string& out) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (encoding_) {
        // The decoder call stands first because || would skip it, and lose the byte, once
        // metInvalid_ is true.
        case UnicodeEncoding::utf8: metInvalid_ = utf8_.decode(byte, out) || metInvalid_; break;
        case UnicodeEncoding::utf16LittleEndian:
        case UnicodeEncoding::utf16BigEndian: decodeUtf16(byte, out); break;
        case UnicodeEncoding::latin1: out += static_cast<CodePoint>(byte); break;
        case UnicodeEncoding::windows1252: {
            // Without the converter only ASCII is known.
            const CodePoint character = byteTable_ ? byteTable_->character(byte)
                                        : byte < kFirstNonAscii ? static_cast<CodePoint>(byte)
                                                                : kReplacementCharacter;
            if (character == kReplacementCharacter) {
                invalid(out);
            } else {
                out += character;
            }
            break;
        }
        }
    }
}

void UnicodeDecoder::finish(std::u32string& out) {
    if (utf8_.finish(out)) metInvalid_ = true;
    // Both checks can apply: D8 00 41 in big-endian ends with a high surrogate and an odd byte,
    // giving two U+FFFD.
    if (pendingByte_ != kNoPendingByte) {
        pendingByte_ = kNoPendingByte;
        invalid(out);
    }
    // Zero can mean "none" because a stored high surrogate is at least D800h.
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        invalid(out);
    }
}

void UnicodeDecoder::invalid(std::u32string& out) {
    metInvalid_ = true;
    out += kReplacementCharacter;
}

void UnicodeDecoder::decodeUtf16(unsigned char byte, std::u32string& out) {
    if (pendingByte_ == kNoPendingByte) {
        pendingByte_ = byte;
        return;
    }
    const auto first = static_cast<std::uint16_t>(pendingByte_);
    pendingByte_ = kNoPendingByte;
    // The bytes 41 00 give 0041h in little-endian and 4100h in big-endian.
    const auto unit = static_cast<std::uint16_t>(encoding_ == UnicodeEncoding::utf16BigEndian
                                                     ? (first << kByteShift) | byte
                                                     : (byte << kByteShift) | first);
    if (highSurrogate_ != 0) {
        if (isLowSurrogate(unit)) {
            // For D83Dh DE00h: 3Dh shifted by 10 is F400h, or 200h is F600h, plus 10000h is
            // U+1F600.
            out += kFirstSupplementary + ((static_cast<CodePoint>(highSurrogate_ - kFirstHighSurrogate) << kSurrogateShift) |
                                          (unit - kFirstLowSurrogate));
            highSurrogate_ = 0;
            return;
        }
        // Only the waiting surrogate is lost; the present unit goes on below, so D800h 0041h gives
        // U+FFFD and then "A".
        highSurrogate_ = 0;
        invalid(out);
    }
    if (isHighSurrogate(unit)) {
        highSurrogate_ = unit;
    } else if (isLowSurrogate(unit)) {
        invalid(out);
    } else {
        // A byte order mark is not dropped here and comes out as U+FEFF.
        out += static_cast<CodePoint>(unit);
    }
}
