// Fuzz target: prints the input as an ESC/P stream on the 9-pin printer
// (continuous paper) and on the 24-pin one (sheets), and checks what any
// stream must give on both: between one page and the page limit, no more
// characters or dots than the stream's bytes can code (nothing is invented
// or read past the end), every run at a finite place with a real cell, and
// the same pages when the same bytes are printed again, given in pieces.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "render/interpreter.h"
#include "text/code_page.h"

namespace {

// The most characters one byte of a stream can print: ESC f 0 127 prints 127 spaces from four bytes.
constexpr std::size_t kMostCharactersPerByte = 32;
// The most dot bytes one byte can give: a run-length raster pair (two bytes)
// repeats a byte 129 times, and each raster byte holds eight columns.
constexpr std::size_t kMostDotBytesPerByte = 8 * 129;

// The largest piece the stream is given in when printed a second time.
constexpr std::size_t kMostPieceSize = 16;

void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "the interpreter broke a rule: %s\n", what);
    std::abort();
}

struct Counts {
    std::size_t characters = 0;
    std::size_t dotBytes = 0;
};

void add(Counts& counts, const render::Page& page) {
    for (const render::TextRun& run : page.runs) {
        expect(std::isfinite(run.x) && std::isfinite(run.baseline), "a run at a finite place");
        expect(run.cellWidth > 0 && std::isfinite(run.cellWidth), "a run with a real cell");
        expect(run.verticalScale > 0 && std::isfinite(run.verticalScale), "a run with a real height");
        counts.characters += run.text.size();
    }
    for (const render::DotBand& band : page.bands) counts.dotBytes += band.dots.size();
}

Counts count(const render::Document& document) {
    Counts counts;
    for (const render::Page& page : document.pages) add(counts, page);
    return counts;
}

// Counts the pages handed on by a stream interpreter, as they come.
class CountingSink : public render::PageSink {
public:
    void takePage(const render::Page& page) override {
        ++pages;
        add(counts, page);
    }
    std::size_t pages = 0;
    Counts counts;
};

void checkOn(std::string_view bytes, const render::PrinterSettings& settings, std::size_t pieceSize) {
    static const render::CodePages pages;
    const render::Document document = render::interpret(bytes, pages, settings);
    expect(!document.pages.empty(), "at least one page");
    expect(document.pages.size() <= static_cast<std::size_t>(render::kMostPages), "at most the page limit");
    for (const render::Page& page : document.pages) expect(page.height > 0, "every page a real form length");
    const Counts counts = count(document);
    expect(counts.characters <= kMostCharactersPerByte * bytes.size(), "no more characters than the bytes code");
    expect(counts.dotBytes <= kMostDotBytesPerByte * bytes.size(), "no more dot bytes than the bytes code");

    CountingSink again;
    render::StreamInterpreter stream(pages, settings, again);
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) stream.feed(bytes.substr(at, pieceSize));
    stream.finish();
    expect(again.pages == document.pages.size() && again.counts.characters == counts.characters &&
               again.counts.dotBytes == counts.dotBytes,
           "the same pages for the same bytes in pieces");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Pieces of 1 to 16 bytes, so that commands are cut everywhere.
    const std::size_t pieceSize = size == 0 ? 1 : 1 + data[size - 1] % kMostPieceSize;
    checkOn(bytes, {}, pieceSize);
    render::PrinterSettings twentyFour;
    twentyFour.pins = render::Pins::twentyFour;
    twentyFour.paper.feed = render::PaperFeed::sheet;
    checkOn(bytes, twentyFour, pieceSize);
    return 0;
}
