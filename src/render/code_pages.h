#pragma once
// The code pages a stream's character tables may hold, each loaded once.

#include <array>
#include <expected>
#include <optional>
#include <string>

#include "text/code_page.h"

namespace render {

// The code pages a stream's character tables may hold, each loaded from
// its converter the first time it is asked for and kept from then on.
class CodePages {
public:
    // The characters of page; null when its converter cannot be loaded.
    const CodePageCharacters* find(CodePage page) const;
    // Loads page now, or says why it cannot be loaded.
    std::expected<void, std::string> load(CodePage page) const;

private:
    struct Slot {
        bool tried = false;
        std::optional<CodePageCharacters> characters;
    };
    mutable std::array<Slot, kCodePageCount> slots_{};
};

}  // namespace render
