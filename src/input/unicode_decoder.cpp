#include "input/unicode_decoder.h"

namespace {

// UTF-8 (see the Unicode standard's table of well-formed byte sequences).
constexpr unsigned char kFirstNonAscii = 0x80;
constexpr unsigned char kFirstTwoByteLead = 0xC2;   // C0 and C1 could only start overlong forms
constexpr unsigned char kFirstThreeByteLead = 0xE0;
constexpr unsigned char kFirstFourByteLead = 0xF0;
constexpr unsigned char kLastFourByteLead = 0xF4;   // above it, numbers past U+10FFFF
constexpr unsigned char kLowestContinuation = 0x80;
constexpr unsigned char kHighestContinuation = 0xBF;
constexpr unsigned char kContinuationBits = 0x3F;
constexpr int kContinuationShift = 6;
// Lead bytes whose second byte must lie in a narrower range, so that there
// are no overlong forms, no surrogates and no numbers past U+10FFFF.
struct SecondByteRange {
    unsigned char lead;
    unsigned char lowest;
    unsigned char highest;
};
constexpr SecondByteRange kNarrowSecondBytes[] = {
    {0xE0, 0xA0, 0xBF},  // below U+0800 would be overlong
    {0xED, 0x80, 0x9F},  // U+D800-U+DFFF are surrogates
    {0xF0, 0x90, 0xBF},  // below U+10000 would be overlong
    {0xF4, 0x80, 0x8F},  // past U+10FFFF
};
// The bits a lead byte contributes, by the number of continuations after it.
constexpr unsigned char kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};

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

void UnicodeDecoder::decode(std::string_view bytes, std::u32string& out) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (encoding_) {
        case UnicodeEncoding::utf8: decodeUtf8(byte, out); break;
        case UnicodeEncoding::utf16LittleEndian:
        case UnicodeEncoding::utf16BigEndian: decodeUtf16(byte, out); break;
        case UnicodeEncoding::latin1: out += static_cast<CodePoint>(byte); break;
        }
    }
}

void UnicodeDecoder::finish(std::u32string& out) {
    if (continuationsDue_ > 0) {
        continuationsDue_ = 0;
        invalid(out);
    }
    if (pendingByte_ != kNoPendingByte) {
        pendingByte_ = kNoPendingByte;
        invalid(out);
    }
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        invalid(out);
    }
}

void UnicodeDecoder::invalid(std::u32string& out) {
    metInvalid_ = true;
    out += kReplacementCharacter;
}

void UnicodeDecoder::decodeUtf8(unsigned char byte, std::u32string& out) {
    if (continuationsDue_ > 0) {
        if (byte >= lowest_ && byte <= highest_) {
            partial_ = (partial_ << kContinuationShift) | (byte & kContinuationBits);
            lowest_ = kLowestContinuation;
            highest_ = kHighestContinuation;
            if (--continuationsDue_ == 0) out += partial_;
            return;
        }
        // The sequence so far is one invalid part; this byte starts afresh.
        continuationsDue_ = 0;
        invalid(out);
    }
    if (byte < kFirstNonAscii) {
        out += static_cast<CodePoint>(byte);
        return;
    }
    if (byte < kFirstTwoByteLead || byte > kLastFourByteLead) {
        invalid(out);
        return;
    }
    continuationsDue_ = byte < kFirstThreeByteLead ? 1 : byte < kFirstFourByteLead ? 2 : 3;
    partial_ = byte & kLeadBits[continuationsDue_];
    lowest_ = kLowestContinuation;
    highest_ = kHighestContinuation;
    for (const SecondByteRange& range : kNarrowSecondBytes) {
        if (byte != range.lead) continue;
        lowest_ = range.lowest;
        highest_ = range.highest;
    }
}

void UnicodeDecoder::decodeUtf16(unsigned char byte, std::u32string& out) {
    if (pendingByte_ == kNoPendingByte) {
        pendingByte_ = byte;
        return;
    }
    const auto first = static_cast<std::uint16_t>(pendingByte_);
    pendingByte_ = kNoPendingByte;
    const auto unit = static_cast<std::uint16_t>(encoding_ == UnicodeEncoding::utf16BigEndian
                                                     ? (first << kByteShift) | byte
                                                     : (byte << kByteShift) | first);
    if (highSurrogate_ != 0) {
        if (isLowSurrogate(unit)) {
            out += kFirstSupplementary + ((static_cast<CodePoint>(highSurrogate_ - kFirstHighSurrogate) << kSurrogateShift) |
                                          (unit - kFirstLowSurrogate));
            highSurrogate_ = 0;
            return;
        }
        highSurrogate_ = 0;
        invalid(out);
    }
    if (isHighSurrogate(unit)) {
        highSurrogate_ = unit;
    } else if (isLowSurrogate(unit)) {
        invalid(out);
    } else {
        out += static_cast<CodePoint>(unit);
    }
}
