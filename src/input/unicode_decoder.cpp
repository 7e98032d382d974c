/*
 * Turns bytes of one chosen encoding into code points appended to the caller's string. Half-read
 * UTF-16 units and surrogate pairs wait in members between bytes, so a character may be split
 * across decode calls, and finish must follow the last one to report what is left over. Broken
 * UTF-16 and unmapped Windows-1252 bytes each go through invalid, which writes a replacement
 * character and sets metInvalid_. The Windows-1252 table is built once in the constructor, so
 * decoding makes no iconv calls.
 */
#include "input/unicode_decoder.h"

#include <iconv.h>

#include <cstddef>
#include <utility>

namespace {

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

// iconv's names for the code page and for the characters it is asked for.
constexpr const char* kWindows1252Name = "CP1252";
// Naming the byte order keeps iconv from writing a byte order mark first and fits the
// low-byte-first assembly in fillByteTable.
constexpr const char* kUtf32Name = "UTF-32LE";
constexpr int kByteCount = 256;
constexpr int kUtf32Size = 4;

// The character iconv gives for each byte of code page; none for a byte it refuses.
template <typename Table>
void fillByteTable(const char* codePage, Table& table) {
    // Bytes skipped below keep this mark, which decode takes as invalid.
    table.fill(kReplacementCharacter);
    const iconv_t converter = iconv_open(kUtf32Name, codePage);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        for (int byte = 0; byte < kFirstNonAscii; ++byte) table[static_cast<std::size_t>(byte)] = static_cast<CodePoint>(byte);
        return;
    }
    for (int byte = 0; byte < kByteCount; ++byte) {
        char in = static_cast<char>(byte);
        unsigned char out[kUtf32Size] = {};
        char* inPointer = &in;
        char* outPointer = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // Returns the converter to its initial state, so a refused byte cannot affect the next.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) continue;
        if (outLeft != 0) continue;
        // Byte 0x80 of CP1252 comes out as AC 20 00 00, giving 0x20AC. The top byte is widened
        // before its shift to stay clear of the sign bit of int.
        table[static_cast<std::size_t>(byte)] =
            static_cast<CodePoint>(out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<CodePoint>(out[3]) << 24));
    }
    iconv_close(converter);
}

}  // namespace

UnicodeDecoder::UnicodeDecoder(UnicodeEncoding encoding) : encoding_(encoding) {
    // The other encodings leave byteTable_ unset; decode reads it only for windows1252.
    if (encoding != UnicodeEncoding::windows1252) return;
    auto table = std::make_unique<ByteTable>();
    fillByteTable(kWindows1252Name, *table);
    byteTable_ = std::move(table);
}

void UnicodeDecoder::decode(std::string_view bytes, std::u32string& out) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (encoding_) {
        // The call stands before metInvalid_ because || would otherwise skip decoding after the
        // first error.
        case UnicodeEncoding::utf8: metInvalid_ = utf8_.decode(byte, out) || metInvalid_; break;
        case UnicodeEncoding::utf16LittleEndian:
        case UnicodeEncoding::utf16BigEndian: decodeUtf16(byte, out); break;
        case UnicodeEncoding::latin1: out += static_cast<CodePoint>(byte); break;
        case UnicodeEncoding::windows1252: {
            const CodePoint character = (*byteTable_)[byte];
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
    if (pendingByte_ != kNoPendingByte) {
        pendingByte_ = kNoPendingByte;
        invalid(out);
    }
    // Zero can mean "none waiting" because no high surrogate is 0. Input ending in a high
    // surrogate and an odd byte gets two replacement characters.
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
    // Little-endian bytes 3D D8 give 0xD83D; the same bytes in big-endian order give 0x3DD8.
    const auto unit = static_cast<std::uint16_t>(encoding_ == UnicodeEncoding::utf16BigEndian
                                                     ? (first << kByteShift) | byte
                                                     : (byte << kByteShift) | first);
    if (highSurrogate_ != 0) {
        if (isLowSurrogate(unit)) {
            // For D83D DE00 the halves give 0xF400 and 0x200, and adding 0x10000 makes 0x1F600.
            out += kFirstSupplementary + ((static_cast<CodePoint>(highSurrogate_ - kFirstHighSurrogate) << kSurrogateShift) |
                                          (unit - kFirstLowSurrogate));
            highSurrogate_ = 0;
            return;
        }
        // Only the unpaired high surrogate is replaced; the current unit is still handled below,
        // so D83D 0041 gives a replacement character and then "A".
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
