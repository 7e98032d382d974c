// Fuzz target: prints the input as an ESC/P stream and checks what any
// stream must give: between one page and the page limit, no more
// characters or dots than the stream has bytes (nothing is invented or read
// past the end), every run at a finite place with a real cell, and the same
// pages when the same bytes are printed again.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "render/interpreter.h"
#include "text/code_page.h"

namespace {

void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "the interpreter broke a rule: %s\n", what);
    std::abort();
}

struct Counts {
    std::size_t characters = 0;
    std::size_t dotBytes = 0;
};

Counts count(const render::Document& document) {
    Counts counts;
    for (const render::Page& page : document.pages) {
        for (const render::TextRun& run : page.runs) {
            expect(std::isfinite(run.x) && std::isfinite(run.baseline), "a run at a finite place");
            expect(run.cellWidth > 0 && std::isfinite(run.cellWidth), "a run with a real cell");
            expect(run.verticalScale > 0 && std::isfinite(run.verticalScale), "a run with a real height");
            counts.characters += run.text.size();
        }
        for (const render::DotBand& band : page.bands) counts.dotBytes += band.dots.size();
    }
    return counts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CodePageCharacters characters = CodePageCharacters::load(CodePage::pc437).value();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const render::Document document = render::interpret(bytes, characters);
    expect(!document.pages.empty(), "at least one page");
    expect(document.pages.size() <= static_cast<std::size_t>(render::kMostPages), "at most the page limit");
    const Counts counts = count(document);
    expect(counts.characters <= size, "no more characters than bytes");
    expect(counts.dotBytes <= size, "no more dot bytes than bytes");

    const render::Document again = render::interpret(bytes, characters);
    const Counts againCounts = count(again);
    expect(again.pages.size() == document.pages.size() && againCounts.characters == counts.characters &&
               againCounts.dotBytes == counts.dotBytes,
           "the same pages for the same bytes");
    return 0;
}
