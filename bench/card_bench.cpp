// The card's two halves, from memory: laying out the example tape, and
// laying out and drawing 1 to 100 such tapes on Letter sheets into a PDF,
// with the fitted complexity: a batch should grow linearly with its cards.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "card/geometry/card_geometry.h"
#include "card/geometry/card_sheet.h"
#include "card/card_drawing.h"
#include "card/card_layout.h"
#include "draw/font_libraries.h"
#include "support/sink_fakes.h"

namespace {

constexpr const char* kFamily = "DejaVu Sans";
// A PDF has no pixels; the resolution is for PNGs alone.
constexpr double kDpi = 72.0;

// The bundled example tape (examples/example-tape.txt), named after number.
document::Tape exampleTape(int number) {
    document::Tape tape;
    tape.name = "tape" + std::to_string(number) + ".txt";
    tape.group = "The Night Rollers";
    tape.sides[0].title = "Summer Drive Mix " + std::to_string(1986 + number);
    tape.sides[0].tracks = {{"Midnight Highway", 262},
                            {"Neon Lights Over the Harbour (Extended Version, Live at the Roxy 1986)", 431},
                            {"Coastline", 282},
                            {"Radio Silence", 215},
                            {"Paper Moon Serenade", 248},
                            {"Last Train to Brighton", 301}};
    tape.sides[1].title = "Summer Drive Mix 1987 - Side Two";
    tape.sides[1].tracks = {{"Sunrise on Route 9", 237},
                            {"Dancing in the Static", 254},
                            {"Slow Burn (Demo)", 199},
                            {"Postcards From a Town I Never Visited, Part One and Part Two", 388},
                            {"Goodnight, Boulevard", 276}};
    return tape;
}

document::CardShape jcard() { return {document::kCardWidth, document::cardStyleNamed("jcard")->panels}; }

void layOutExampleCard(benchmark::State& state) {
    // Pango's font threads may still use the caches, as in cassfold-render's card runs.
    const draw::FontLibraries libraries(draw::CacheRelease::kept);
    const card::CardTypesetter type(kFamily);
    const document::Tape tape = exampleTape(1);
    for (auto _ : state) {
        const card::CardFit fit = card::layOutCard(tape, jcard(), type);
        if (!fit.layout) {
            state.SkipWithError(fit.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(fit.layout->texts.data());
    }
}
BENCHMARK(layOutExampleCard)->Unit(benchmark::kMicrosecond);

void drawCardsOnLetter(benchmark::State& state) {
    const draw::FontLibraries libraries(draw::CacheRelease::kept);
    const card::CardTypesetter type(kFamily);
    const int count = static_cast<int>(state.range(0));
    std::vector<document::Tape> tapes;
    for (int i = 1; i <= count; ++i) tapes.push_back(exampleTape(i));
    // Cleared, not made afresh, on every pass, so its memory is grown once.
    MemorySink out;
    for (auto _ : state) {
        out.clear();
        card::CardSheets sheets;
        sheets.sheet = document::layOutSheet(*document::sheetStyleNamed("letter"), jcard());
        for (const document::Tape& tape : tapes) {
            card::CardFit fit = card::layOutCard(tape, jcard(), type);
            if (!fit.layout) {
                state.SkipWithError(fit.error.c_str());
                return;
            }
            sheets.cards.push_back(std::move(*fit.layout));
        }
        const std::expected<void, std::string> drawn = card::drawCardSheets(sheets, document::OutputFormat::pdf, kDpi, out);
        if (!drawn) {
            state.SkipWithError(drawn.error().c_str());
            return;
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(drawCardsOnLetter)->Arg(1)->Arg(25)->Arg(50)->Arg(100)->Complexity(benchmark::oN)->Unit(
    benchmark::kMillisecond);

}  // namespace
