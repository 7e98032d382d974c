#include "render/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace render {

namespace {

constexpr const char* kTableName = "IBM437";
// Little-endian UTF-32 without a byte-order mark, so the output is read back without guessing.
constexpr const char* kUnicodeName = "UTF-32LE";
constexpr std::size_t kBytesPerCharacter = 4;
constexpr int kBitsPerByte = 8;
constexpr std::size_t kConversionFailed = static_cast<std::size_t>(-1);

}  // namespace

CodePage437::CodePage437() {
    characters_.fill(kReplacementCharacter);
    const iconv_t converter = iconv_open(kUnicodeName, kTableName);
    // iconv_open reports failure as the handle (iconv_t)-1.
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        error_ = std::string("cannot load the ") + kTableName + " character table: " + std::strerror(errno);
        return;
    }
    // Byte by byte, so a byte the converter rejects costs only its own character.
    for (int value = 0; value < static_cast<int>(characters_.size()); ++value) {
        char in = static_cast<char>(value);
        unsigned char out[kBytesPerCharacter] = {};
        char* inPointer = &in;
        char* outPointer = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == kConversionFailed || outLeft != 0) {
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        char32_t character = 0;
        for (std::size_t i = kBytesPerCharacter; i-- > 0;) character = (character << kBitsPerByte) | out[i];
        characters_[static_cast<std::size_t>(value)] = character;
    }
    iconv_close(converter);
}

}  // namespace render
