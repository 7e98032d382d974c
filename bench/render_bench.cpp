// The virtual printer's two halves, from memory: interpreting an ESC/P
// stream into pages, and drawing those pages into a PDF, in the clean look
// and in dots. Both over 1 to 100 pages of condensed elite text, and the
// drawing over 1 to 8 pages of random 240-dpi graphics, with the fitted
// complexity: each should grow linearly with the stream, whatever its dots.

#include <random>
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

constexpr int kBandsPerPage = 99;     // 8/72-inch bands on an 11-inch page
constexpr int kGraphicsColumns = 1920;  // eight inches at 240 dpi

// pages pages of random ESC * 3 bands, each band right under the one before.
std::string pagesOfGraphics(int pages) {
    std::mt19937 random(1987);
    std::string stream = "\x1b@\x1b" "3\x18";
    for (int band = 0; band < pages * kBandsPerPage; ++band) {
        stream += std::string("\x1b*\x03") + static_cast<char>(kGraphicsColumns % 256) + static_cast<char>(kGraphicsColumns / 256);
        for (int column = 0; column < kGraphicsColumns; ++column) stream += static_cast<char>(random());
        stream += "\r\n";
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
void drawStreamToPdf(benchmark::State& state, document::Look look, const std::string& stream) {
    const draw::FontLibraries libraries;
    const render::CodePages characters;
    const render::Document document = render::interpret(stream, characters);
    draw::DrawSettings settings;
    settings.family = draw::chooseFont(draw::kDefaultFont).family;
    settings.look = look;
    // Cleared, not made afresh, on every pass, so its memory is grown once.
    MemorySink out;
    for (auto _ : state) {
        out.clear();
        const std::expected<void, std::string> drawn = draw::drawDocument(document, settings, out);
        if (!drawn) {
            state.SkipWithError(drawn.error().c_str());
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}

void drawPagesToPdf(benchmark::State& state, document::Look look) {
    drawStreamToPdf(state, look, pagesOfText(static_cast<int>(state.range(0))));
}
BENCHMARK_CAPTURE(drawPagesToPdf, clean, document::Look::clean)
    ->Arg(1)->Arg(10)->Arg(100)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawPagesToPdf, dots, document::Look::dots)
    ->Arg(1)->Arg(10)->Arg(100)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// Random graphics, the pattern with the most dot runs: a band costs one image or a line of glyphs all the same.
void drawGraphicsToPdf(benchmark::State& state, document::Look look) {
    drawStreamToPdf(state, look, pagesOfGraphics(static_cast<int>(state.range(0))));
}
BENCHMARK_CAPTURE(drawGraphicsToPdf, clean, document::Look::clean)
    ->Arg(1)->Arg(2)->Arg(8)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawGraphicsToPdf, dots, document::Look::dots)
    ->Arg(1)->Arg(2)->Arg(8)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
