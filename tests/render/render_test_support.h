#pragma once

// Shared helpers of the interpreter tests: streams written with readable
// names, and the document they print.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "escp/escp.h"
#include "render/interpreter.h"
#include "text/code_page.h"

namespace render_test {

// The default paper's left offset, where column 0 is printed.
constexpr double kOffset = 18.0;
// Allowed difference of two positions in points.
constexpr double kTolerance = 1e-9;

// ESC followed by the given letter and parameter bytes.
inline std::string esc(char letter, std::string_view parameters = "") {
    return std::string(1, escp::kEscape) + letter + std::string(parameters);
}

// A string of the given bytes, NULs included.
inline std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += static_cast<char>(value);
    return text;
}

// Prints stream with the PC437 table on the default paper.
inline render::Document print(const std::string& stream) {
    static const CodePageCharacters table = CodePageCharacters::load(CodePage::pc437).value();  // loaded once
    return render::interpret(stream, table);
}

// The text of every run on the first page, joined with "|" between runs.
inline std::string runTexts(const render::Document& document) {
    std::string joined;
    for (const render::TextRun& run : document.pages.at(0).runs) {
        if (!joined.empty()) joined += '|';
        for (char32_t c : run.text) joined += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return joined;
}

}  // namespace render_test
