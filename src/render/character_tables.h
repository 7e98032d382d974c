#pragma once
// The virtual printer's character tables: what each byte of the stream stands for.

#include <array>
#include <cstdint>

#include "render/code_pages.h"
#include "render/international_set.h"

namespace render {

// What a byte of the stream stands for in the current character table.
struct Decoded {
    enum class Kind { character, control, nothing };
    Kind kind = Kind::nothing;
    char32_t character = 0;  // for a character
    bool italic = false;     // a character of the italic table
    std::uint8_t code = 0;   // the control code (00-1F, 7F), or the code a character's width is looked up by
};

// How the codes 80h-9Fh are taken: as the table has them (controls in the
// italic table, characters in a code page), as control codes (ESC 7), or as
// characters (ESC 6; nothing where the table has none).
enum class UpperCodes { asTable, controls, printed };

// The printer's four character tables and the one in use (ESC t), what
// each holds (ESC ( t), the national characters over them (ESC R) and how
// 80h-9Fh are taken (ESC 6, ESC 7). At power-on table 0 is italic, 1 and 3
// hold the default code page and 2 the user-defined characters, of which
// there are none: its upper half repeats the lower half upright.
class CharacterTables {
public:
    CharacterTables(const CodePages& pages, CodePage defaultPage);

    // What byte stands for. Bytes 00-1F and 7F are controls in every table;
    // a code page the converter lacks gives U+FFFD for its upper half.
    Decoded decode(std::uint8_t byte) const {
        // Most streams change their tables seldom and print many characters, so each byte is worked out once.
        Remembered& remembered = remembered_[byte];
        if (remembered.generation != generation_) {
            remembered.decoded = decodeNow(byte);
            remembered.generation = generation_;
        }
        return remembered.decoded;
    }
    // The character byte stands for even where it would be a control (ESC ( ^);
    // nothing for a code without a character.
    Decoded decodeAsCharacter(std::uint8_t byte) const;

    // ESC t n: table n (0-3, or the digits '0'-'3'); other values are ignored.
    void select(unsigned n);
    // ESC ( t: table (0-3 or '0'-'3') holds the code page Epson numbers d2 d3;
    // an unknown table or code page is ignored.
    void assign(unsigned table, unsigned d2, unsigned d3);
    // ESC R n; an unknown set is ignored.
    void setInternational(unsigned n);
    // ESC 6 and ESC 7.
    void setUpperCodes(UpperCodes codes) {
        upper_ = codes;
        ++generation_;
    }
    // ESC @: the tables as at power-on.
    void reset();

private:
    enum class Content { italic, mirror, codePage };
    struct Table {
        Content content = Content::codePage;
        CodePage page = CodePage::pc437;
    };

    // What byte stands for, worked out from the tables as they are now.
    Decoded decodeNow(std::uint8_t byte) const;
    // The character at a code of the lower half (20-7E), national characters included.
    char32_t lower(std::uint8_t code) const;
    // The character at byte in a code page table.
    char32_t fromPage(CodePage page, std::uint8_t byte) const;

    const CodePages& pages_;
    CodePage default_;
    std::array<Table, 4> tables_{};
    std::size_t selected_ = 1;
    InternationalSet national_ = InternationalSet::usa;
    UpperCodes upper_ = UpperCodes::asTable;
    // What each byte decoded to, and in which state of the tables: every
    // change starts a new generation, and a byte is worked out again the
    // first time it is met after one.
    struct Remembered {
        std::uint64_t generation = 0;
        Decoded decoded;
    };
    static constexpr std::size_t kByteValues = 256;
    mutable std::array<Remembered, kByteValues> remembered_{};
    std::uint64_t generation_ = 1;
};

}  // namespace render
