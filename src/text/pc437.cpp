/*
 * Builds two tables of UTF-8 strings, indexed by byte, when the object is constructed, so that
 * later lookups are plain array reads. Both hold the same text except for 0x01-0x1F and 0x7F,
 * where one keeps the control byte and the other has its picture.
 */
#include "text/pc437.h"

#include <cstddef>

#include "text/code_page.h"

namespace {

constexpr std::size_t kFirstNonAscii = 0x80;
constexpr std::size_t kDelete = 0x7F;
constexpr std::size_t kControlCount = 0x20;

// The pictures PC437 shows for the control bytes 0x00-0x1F (none for 0x00)
// and for 0x7F; the C library's PC437 maps those bytes to the controls themselves.
constexpr CodePoint kControlPictures[kControlCount] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // ☺ ☻ ♥ ♦ ♣ ♠ •
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // ► ◄ ↕ ‼ ¶ § ▬ ↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // ↑ ↓ → ← ∟ ↔ ▲ ▼
};
constexpr CodePoint kDeletePicture = 0x2302;  // ⌂

}  // namespace

Pc437Glyphs::Pc437Glyphs() {
    // A failed load is not reported: the loop tests table before reading from it, and bytes from
    // 0x80 then become '?'.
    const std::expected<CodePageCharacters, std::string> table = CodePageCharacters::load(CodePage::pc437);
    for (std::size_t byte = 0; byte < characters_.size(); ++byte) {
        std::string& utf8 = characters_[byte];
        // ASCII bytes bypass the table, so they come out right even when it could not be loaded.
        if (byte < kFirstNonAscii) {
            utf8 = std::string(1, static_cast<char>(byte));
        } else if (!table || table->character(static_cast<std::uint8_t>(byte)) == kReplacementCharacter) {
            utf8 = std::string(1, kMissingCharacter);
        } else {
            appendUtf8(table->character(static_cast<std::uint8_t>(byte)), utf8);
        }
        std::string& picture = pictures_[byte];
        picture = utf8;
        // 0x00 is left out because its entry is no picture. The copy is cleared first since
        // appendUtf8 adds to what is there: 0x03 must give U+2665 alone, not the control byte
        // followed by it.
        if (byte > 0 && byte < kControlCount) {
            picture.clear();
            appendUtf8(kControlPictures[byte], picture);
        } else if (byte == kDelete) {
            picture.clear();
            appendUtf8(kDeletePicture, picture);
        }
    }
}
