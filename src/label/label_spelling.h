#pragma once
// Lines written in Unicode spelled in PC437, the label's code page, with what it cannot show counted.

#include <optional>
#include <string>
#include <string_view>

#include "text/code_page.h"
#include "label/string.h"
#include "text/utf8.h"

// The characters of one side file that PC437 cannot show; the label shows them as '?'.
struct UnprintableCharacters {
    int count = 0;        // how many
    CodePoint first = 0;  // the first of them in the file (U+FFFD for bytes that formed no character)
    int firstLine = 0;    // the line it stands on, counted from 1
};

// Spells UTF-8 lines as the label prints them: characters PC437 has as
// themselves, others as a close spelling ("–" as "-", "…" as "...") or as
// '?', which are counted with the first of them and its line.
class LabelSpeller {
public:
    // text in PC437, as label text; line is where text stands in its file.
    String spell(std::string_view text, int line);
    // text in PC437, as bytes (control bytes and all).
    std::string spelled(std::string_view text, int line = 0);
    // The characters shown as '?' so far; the first is the one on the lowest line.
    const UnprintableCharacters& unprintable() const { return unprintable_; }

private:
    std::optional<CodePageEncoder> encoder_;  // made at the first character past ASCII
    UnprintableCharacters unprintable_;
};
