#include "label/label_spelling.h"

String LabelSpeller::spell(std::string_view text, int line) { return String(spelled(text, line).c_str()); }

std::string LabelSpeller::spelled(std::string_view text, int line) {
    // Most lines are ASCII, which PC437 has as it is.
    if (isAscii(text)) return std::string(text);
    if (!encoder_) encoder_.emplace(CodePage::pc437);
    std::string out;
    bool countedOnLine = false;
    while (!text.empty()) {
        const Utf8Character next = firstUtf8Character(text);
        // The reader's text is well-formed; a stray byte still counts as one character that formed none.
        const CodePoint c = next.length == 0 ? kReplacementCharacter : next.character;
        text.remove_prefix(next.length == 0 ? 1 : next.length);
        if (encoder_->append(c, out) != CharacterFit::missing) continue;
        if (unprintable_.count == 0 || (line < unprintable_.firstLine && !countedOnLine)) {
            unprintable_.first = c;
            unprintable_.firstLine = line;
        }
        countedOnLine = true;
        ++unprintable_.count;
    }
    return out;
}
