#pragma once
// The preview of the label and the question whether it is right.

#include <string_view>

#include "label/label.h"
#include "platform/terminal.h"

// The user's answer to the y/n question.
enum class Answer {
    yes,           // y or Y: print
    no,            // n or N: stop without printing
    inputEnded,    // the input ended before either
    outputFailed,  // the question could not be shown (see Console::outError)
};

// Writes the label as text to console.out(): the group line (unless the group
// is exactly "none"), both titles, then side-A beside side-B rows 1 up to
// rowCount - 1, at most 39; no row lines when rowCount is 1 or less. The
// label's text goes out through a LabelTextEncoder for console. A non-empty
// fitLine follows the rows after an empty line, with no line end of its own.
void writePreview(const Label& label, Console& console, std::string_view fitLine = {});

// Writes "[y/n]? " and, once it is shown, reads keys until y, Y, n or N,
// ignoring every other key without output. On a terminal the answer key, as
// typed, and a line end follow the question; elsewhere nothing does.
Answer askYesNo(Console& console);

// Writes the preview (with fitLine, when there is one) and the question,
// then returns askYesNo's answer.
Answer previewAndConfirm(const Label& label, Console& console, std::string_view fitLine = {});

// Writes the question that follows a preview, then returns askYesNo's answer.
Answer askAfterPreview(Console& console);

// The preview's heading lines before their text, for any preview written as the label's is.
constexpr const char* kPreviewGroupLabel = "Group        : ";
constexpr const char* kPreviewSideATitleLabel = "Side A Title : ";
constexpr const char* kPreviewSideBTitleLabel = "Side B Title : ";
