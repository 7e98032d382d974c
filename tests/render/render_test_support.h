#pragma once

// Shared helpers of the interpreter tests: streams written with readable
// names, and the document they print.

#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "render/escp.h"
#include "render/interpreter.h"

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

// The code pages every test prints with, each loaded once for the whole test program.
inline const render::CodePages& codePages() {
    static const render::CodePages pages;
    return pages;
}

// Prints stream on the printer of settings (by default the 9-pin printer with PC437 on continuous paper).
inline render::Document print(const std::string& stream, const render::PrinterSettings& settings = {}) {
    return render::interpret(stream, codePages(), settings);
}

// The settings of the 24-pin printer, on the paper given.
inline render::PrinterSettings twentyFourPin(render::PaperFeed feed = render::PaperFeed::sheet) {
    render::PrinterSettings settings;
    settings.pins = render::Pins::twentyFour;
    settings.paper.feed = feed;
    return settings;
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

// Where a run's text stands: its page, the top of its line (for full-size characters) and its left edge, in points.
struct Placed {
    std::size_t page = 0;
    double top = 0;
    double x = 0;
};

// Where text is printed (the first run that holds it, from its first
// character); fails the test when no run holds it.
inline Placed placed(const render::Document& document, std::u32string_view text) {
    for (std::size_t page = 0; page < document.pages.size(); ++page) {
        for (const render::TextRun& run : document.pages[page].runs) {
            const std::size_t at = run.text.find(text);
            if (at == std::u32string::npos) continue;
            return {page, run.baseline - render::kCharacterAscent, run.x + run.cellWidth * static_cast<double>(at)};
        }
    }
    ADD_FAILURE() << "no run holds the text";
    return {};
}

}  // namespace render_test
