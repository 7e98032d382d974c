#include "output/job_title.h"

#include <cstdint>

#include "text/code_page.h"

namespace {

constexpr CodePoint kFirstPrintable = 0x20;
constexpr CodePoint kDelete = 0x7F;

// Whether c would steer rather than show where a queue prints the title.
bool isControl(CodePoint c) { return c < kFirstPrintable || c == kDelete || isEightBitControl(c); }

}  // namespace

std::string jobTitle(std::string_view labelTitle) {
    // A table the C library cannot load leaves the title's ASCII and marks the rest missing.
    const std::expected<CodePageCharacters, std::string> table = CodePageCharacters::load(CodePage::pc437);
    std::string title;
    for (const char c : labelTitle) {
        const auto byte = static_cast<std::uint8_t>(c);
        const CodePoint character = table ? table->character(byte) : byte <= kDelete ? byte : kReplacementCharacter;
        if (isControl(character)) {
            title += ' ';
        } else if (character == kReplacementCharacter) {
            title += kMissingCharacter;
        } else {
            appendUtf8(character, title);
        }
    }
    title.resize(utf8CutLength(title, kMaxJobTitleBytes));
    // The title block centres titles itself, so the spaces around one say nothing.
    const std::size_t first = title.find_first_not_of(' ');
    if (first == std::string::npos) return kUntitledJob;
    return title.substr(first, title.find_last_not_of(' ') + 1 - first);
}
