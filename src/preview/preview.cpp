#include "preview/preview.h"

#include <algorithm>
#include <ostream>

#include "app/label_sheet.h"

namespace {
constexpr const char* kGroupLabel = "Group        : ";
constexpr const char* kSideATitleLabel = "Side A Title : ";
constexpr const char* kSideBTitleLabel = "Side B Title : ";
constexpr const char* kQuestion = "\n\n Is this ok? ";
constexpr const char* kYesNoPrompt = "[y/n]? ";
constexpr int kYesKey = 'Y';
constexpr int kNoKey = 'N';
constexpr int kYes = 1;
constexpr int kNo = 0;
// Last body row of a side; rowCount may be one past it.
constexpr int kLastRow = kRowsPerSide - 1;

// Only a to z are folded, so bytes above 127 never pass for a letter.
int upperCaseKey(int key) {
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}
}  // namespace

void writePreview(Console& console) {
    std::ostream& out = console.out();
    if (!groupName.equals(kNoGroup)) out << kGroupLabel << groupName << "\n";
    out << kSideATitleLabel << sideRows[sideSlot(kSideA, 0)] << "\n";
    out << kSideBTitleLabel << sideRows[sideSlot(kSideB, 0)] << "\n\n";
    const int lastRow = std::min(static_cast<int>(rowCount) - 1, kLastRow);
    for (int row = 1; row <= lastRow; ++row) {
        // The side-A row already fills its column, so no separator is needed.
        out << sideRows[sideSlot(kSideA, row)] << sideRows[sideSlot(kSideB, row)] << "\n";
    }
}

int askYesNo(Console& console) {
    // However the question ends, the console goes back to line input.
    struct KeysDone {
        Console& console;
        ~KeysDone() { console.endKeys(); }
    } keysDone{console};
    consolePrintf(console, "%s", kYesNoPrompt);
    for (;;) {
        const int key = console.readKey();
        if (key == Console::kEndOfInput) return kNoAnswer;
        const int answer = upperCaseKey(key);
        if (answer == kYesKey) return kYes;
        if (answer == kNoKey) return kNo;
    }
}

int previewAndConfirm(Console& console) {
    writePreview(console);
    console.out() << kQuestion;
    return askYesNo(console);
}
