#include "render/code_pages.h"

namespace render {

namespace {

// The slots are indexed by the enumerators, so the table's rows must follow their order.
constexpr bool rowsInOrder() {
    for (std::size_t i = 0; i < kCodePageCount; ++i) {
        if (static_cast<std::size_t>(kCodePageConverters[i].page) != i) return false;
    }
    return true;
}
static_assert(rowsInOrder(), "one row per code page, in the order of the enumerators");

}  // namespace

const CodePageCharacters* CodePages::find(CodePage page) const {
    Slot& slot = slots_[static_cast<std::size_t>(page)];
    if (!slot.tried) {
        slot.tried = true;
        std::expected<CodePageCharacters, std::string> loaded = CodePageCharacters::load(page);
        if (loaded) slot.characters.emplace(std::move(loaded).value());
    }
    return slot.characters ? &*slot.characters : nullptr;
}

std::expected<void, std::string> CodePages::load(CodePage page) const {
    if (find(page) != nullptr) return {};
    // Asked again for the reason: a failed load keeps none.
    std::expected<CodePageCharacters, std::string> loaded = CodePageCharacters::load(page);
    if (!loaded) return std::unexpected(loaded.error());
    return {};
}

}  // namespace render
