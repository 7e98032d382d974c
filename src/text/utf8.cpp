#include "text/utf8.h"

#include <algorithm>

namespace {

// UTF-8 (see the Unicode standard's table of well-formed byte sequences).
constexpr CodePoint kFirstNonAscii = 0x80;
constexpr CodePoint kFirstSurrogate = 0xD800;
constexpr CodePoint kLastSurrogate = 0xDFFF;
constexpr unsigned char kFirstTwoByteLead = 0xC2;  // C0 and C1 could only start overlong forms
constexpr unsigned char kFirstThreeByteLead = 0xE0;
constexpr unsigned char kFirstFourByteLead = 0xF0;
constexpr unsigned char kLastFourByteLead = 0xF4;  // above it, numbers past U+10FFFF
constexpr unsigned char kLowestContinuation = 0x80;
constexpr unsigned char kHighestContinuation = 0xBF;
constexpr unsigned char kContinuationBits = 0x3F;
constexpr int kContinuationShift = 6;
constexpr std::size_t kLongestSequence = 4;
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
// The marks of a lead byte, by the number of continuations after it.
constexpr CodePoint kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
// The first characters that need two and three continuation bytes.
constexpr CodePoint kTwoContinuations = 0x800;
constexpr CodePoint kThreeContinuations = 0x10000;

bool isContinuation(unsigned char byte) { return byte >= kLowestContinuation && byte <= kHighestContinuation; }

}  // namespace

void appendUtf8(CodePoint c, std::string& out) {
    if (c > kLastCodePoint || (c >= kFirstSurrogate && c <= kLastSurrogate)) c = kReplacementCharacter;
    if (c < kFirstNonAscii) {
        out += static_cast<char>(c);
        return;
    }
    const int continuations = c < kTwoContinuations ? 1 : c < kThreeContinuations ? 2 : 3;
    out += static_cast<char>(kLeadMarks[continuations] | (c >> (kContinuationShift * continuations)));
    for (int i = continuations - 1; i >= 0; --i) {
        out += static_cast<char>(kLowestContinuation | ((c >> (kContinuationShift * i)) & kContinuationBits));
    }
}

bool Utf8Decoder::decode(unsigned char byte, std::u32string& out) {
    bool invalid = false;
    if (continuationsDue_ > 0) {
        if (byte >= lowest_ && byte <= highest_) {
            partial_ = (partial_ << kContinuationShift) | (byte & kContinuationBits);
            lowest_ = kLowestContinuation;
            highest_ = kHighestContinuation;
            if (--continuationsDue_ == 0) out += partial_;
            return false;
        }
        // The sequence so far is one invalid part; this byte starts afresh.
        continuationsDue_ = 0;
        out += kReplacementCharacter;
        invalid = true;
    }
    if (byte < kFirstNonAscii) {
        out += static_cast<CodePoint>(byte);
        return invalid;
    }
    if (byte < kFirstTwoByteLead || byte > kLastFourByteLead) {
        out += kReplacementCharacter;
        return true;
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
    return invalid;
}

bool Utf8Decoder::finish(std::u32string& out) {
    if (continuationsDue_ == 0) return false;
    continuationsDue_ = 0;
    out += kReplacementCharacter;
    return true;
}

Utf8Character firstUtf8Character(std::string_view text) {
    Utf8Decoder decoder;
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size() && i < kLongestSequence; ++i) {
        if (decoder.decode(static_cast<unsigned char>(text[i]), decoded)) return {};
        if (!decoded.empty()) return {decoded.front(), i + 1};
    }
    return {};
}

bool isUtf8(std::string_view text) {
    Utf8Decoder decoder;
    std::u32string decoded;
    for (const char c : text) {
        if (decoder.decode(static_cast<unsigned char>(c), decoded)) return false;
        decoded.clear();
    }
    return !decoder.finish(decoded);
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < kFirstNonAscii; });
}

std::size_t utf8CutLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    // Back up over continuation bytes so that the cut falls before a lead byte.
    std::size_t end = limit;
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end]))) --end;
    return end;
}
