#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace render {

// The printer's character table PC437 as Unicode, taken from the C library's
// "IBM437" converter so that no table of our own can drift from it.
class CodePage437 {
public:
    // Loads the table; on failure every byte maps to U+FFFD and error() says why.
    CodePage437();

    // The Unicode character byte prints as; U+FFFD when the converter gave none.
    char32_t character(std::uint8_t byte) const { return characters_[byte]; }
    // Why the table could not be loaded; empty when it was.
    const std::string& error() const { return error_; }

private:
    std::array<char32_t, 256> characters_{};
    std::string error_;
};

// The replacement character, printed for bytes the table has no character for.
constexpr char32_t kReplacementCharacter = U'\uFFFD';

}  // namespace render
