#include "label/preview.h"

#include <algorithm>
#include <ostream>

#include "label/label_text.h"

namespace {
constexpr const char* kGroupLabel = kPreviewGroupLabel;
constexpr const char* kSideATitleLabel = kPreviewSideATitleLabel;
constexpr const char* kSideBTitleLabel = kPreviewSideBTitleLabel;
constexpr const char* kQuestion = "\n\n Is this ok? ";
constexpr const char* kYesNoPrompt = "[y/n]? ";
constexpr int kYesKey = 'Y';
constexpr int kNoKey = 'N';
// Last body row of a side; rowCount may be one past it.
constexpr int kLastRow = kRowsPerSide - 1;

// Only a to z are folded, so bytes above 127 never pass for a letter.
int upperCaseKey(int key) {
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}
}  // namespace

void writePreview(const Label& label, Console& console, std::string_view fitLine) {
    const LabelTextEncoder shown(console);
    std::ostream& out = console.out();
    if (label.hasGroup()) out << kGroupLabel << shown(label.groupName) << "\n";
    out << kSideATitleLabel << shown(label.row(kSideA, kTitleRow)) << "\n";
    out << kSideBTitleLabel << shown(label.row(kSideB, kTitleRow)) << "\n\n";
    const int lastRow = std::min(static_cast<int>(label.rowCount) - 1, kLastRow);
    for (int row = 1; row <= lastRow; ++row) {
        // The side-A row already fills its column, so no separator is needed.
        out << shown(label.row(kSideA, row)) << shown(label.row(kSideB, row)) << "\n";
    }
    // The program's own text, not the label's: it needs no encoding.
    if (!fitLine.empty()) out << "\n" << fitLine;
}

Answer askYesNo(Console& console) {
    // However the question ends, the console goes back to line input.
    struct KeysDone {
        Console& console;
        ~KeysDone() { console.endKeys(); }
    } keysDone{console};
    consolePrintf(console, "%s", kYesNoPrompt);
    // No key is awaited for a question nobody could see.
    if (!console.flushOut()) return Answer::outputFailed;
    for (;;) {
        const int key = console.readKey();
        if (key == Console::kEndOfInput) return Answer::inputEnded;
        const int answer = upperCaseKey(key);
        if (answer != kYesKey && answer != kNoKey) continue;
        // On a terminal the cursor would otherwise stay on the question's line
        // for whatever comes next, a message or the shell's prompt.
        if (console.isTerminal()) console.out() << static_cast<char>(key) << "\n" << std::flush;
        return answer == kYesKey ? Answer::yes : Answer::no;
    }
}

Answer previewAndConfirm(const Label& label, Console& console, std::string_view fitLine) {
    writePreview(label, console, fitLine);
    return askAfterPreview(console);
}

Answer askAfterPreview(Console& console) {
    console.out() << kQuestion;
    return askYesNo(console);
}
