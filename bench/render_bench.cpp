// The virtual printer's two halves, from memory: interpreting an ESC/P
// stream into pages, and drawing those pages into a PDF, in the clean look
// and in dots. Both over 1 to 100 pages of condensed elite text, with the
// fitted complexity: each should grow linearly with the stream.

#include <string>

#include <benchmark/benchmark.h>

#include "draw/document_drawing.h"
#include "draw/font_choice.h"
#include "draw/font_libraries.h"
#include "render/interpreter.h"
#include "support/sink_fakes.h"
#include "text/code_page.h"

namespace {

constexpr int kLinesPerPage = 88;      // 1/8-inch lines on an 11-inch page
constexpr int kCharactersPerLine = 76;  // the label's two columns at 20 cpi

// pages pages of text, each a form feed apart, as a label body prints them.
std::string pagesOfText(int pages) {
    std::string stream = "\x1b@\x1b" "0\x1bM\x0f";
    std::string line;
    for (int i = 0; i < kCharactersPerLine; ++i) line += static_cast<char>('a' + i % 26);
    for (int page = 0; page < pages; ++page) {
        for (int row = 0; row < kLinesPerPage - 1; ++row) stream += line + "\r\n";
        stream += line + "\f";
    }
    return stream;
}

void interpretPages(benchmark::State& state) {
    const std::string stream = pagesOfText(static_cast<int>(state.range(0)));
    const render::CodePages characters;
    for (auto _ : state) {
        const render::Document document = render::interpret(stream, characters);
        benchmark::DoNotOptimize(document.pages.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(interpretPages)->Arg(1)->Arg(10)->Arg(100)->Complexity(benchmark::oN);

// Drawing in look; the dot look samples each character once per print mode
// and then places it like a glyph of a font.
void drawPagesToPdf(benchmark::State& state, document::Look look) {
    const draw::FontLibraries libraries;
    const render::CodePages characters;
    const render::Document document = render::interpret(pagesOfText(static_cast<int>(state.range(0))), characters);
    draw::DrawSettings settings;
    settings.family = draw::chooseFont(draw::kDefaultFont).family;
    settings.look = look;
    // Cleared, not made afresh, on every pass, so its memory is grown once.
    MemorySink out;
    for (auto _ : state) {
        out.clear();
        const Expected<void> drawn = draw::drawDocument(document, settings, out);
        if (!drawn) {
            state.SkipWithError(drawn.error().c_str());
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(drawPagesToPdf, clean, document::Look::clean)
    ->Arg(1)->Arg(10)->Arg(100)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawPagesToPdf, dots, document::Look::dots)
    ->Arg(1)->Arg(10)->Arg(100)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
