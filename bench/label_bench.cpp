// The pieces of one print run, each from memory: reading a side, padding the
// side-A column, making the printer bytes, and the whole run without the
// process around it.

#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/driver.h"
#include "app/failure.h"
#include "label/column_alignment.h"
#include "label/label.h"
#include "label/label_body.h"
#include "label/tape_on_label.h"
#include "sample_sides.h"
#include "support/fakes.h"
#include "support/sink_fakes.h"
#include "tape/tape_reader.h"

namespace {

const std::string kSideAText = bench::fortyRowSide("Side A of the benchmark tape");
const std::string kSideBText = bench::fortyRowSide("Side B of the benchmark tape");
const std::string kUtf8SideText = bench::fortyRowUtf8Side("Seite A – Café Hüsker Dü");

// Reads text into side of sheet as the program reads a side file.
void readSide(const std::string& text, std::int16_t side, Label& label, Console& console) {
    MemoryByteSource source(text);
    document::Tape tape;
    const SideFileReading reading = readSideFile(source, Charset::automatic, side, tape);
    putOnLabel(tape, side, reading, label, console);
}

// A sheet as the driver has it just before the column is padded.
Label readLabel() {
    Label label;
    FakeConsole console;
    readSide(kSideAText, kSideA, label, console);
    readSide(kSideBText, kSideB, label, console);
    return label;
}

// Reading text as one side; in UTF-8, decoding and iconv's conversion to PC437 come on top.
void readAndWrapFortyRowSide(benchmark::State& state, const std::string* text) {
    FakeConsole console;
    for (auto _ : state) {
        Label label;
        readSide(*text, kSideA, label, console);
        benchmark::DoNotOptimize(label.rowCount);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text->size()));
}
BENCHMARK_CAPTURE(readAndWrapFortyRowSide, ascii, &kSideAText);
BENCHMARK_CAPTURE(readAndWrapFortyRowSide, utf8, &kUtf8SideText);

void padSideAColumnOfFullLabel(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const Label read = readLabel();
    for (auto _ : state) {
        // Padding changes the sheet, so every pass pads a fresh copy; only the padding is timed.
        Label label = read;
        const Clock::time_point start = Clock::now();
        padSideAColumn(label);
        const Clock::time_point end = Clock::now();
        benchmark::DoNotOptimize(label.sideRows.data());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(padSideAColumnOfFullLabel)->UseManualTime();

void printLabelIntoMemory(benchmark::State& state) {
    Label label = readLabel();
    padSideAColumn(label);
    MemorySink port;
    for (auto _ : state) {
        port.clear();
        if (printLabel(label, port) != PrintOutcome::printed) {
            state.SkipWithError("the label was not printed");
            break;
        }
        benchmark::DoNotOptimize(port.bytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * port.bytes().size()));
}
BENCHMARK(printLabelIntoMemory);

void wholeRunFromMemory(benchmark::State& state) {
    MemorySideFileSource files;
    files.add("a.txt", kSideAText);
    files.add("b.txt", kSideBText);
    RunSettings settings;
    settings.sideFiles = {"a.txt", "b.txt"};
    settings.answerYes = true;
    FakeConsole console;
    MemorySink port;
    for (auto _ : state) {
        port.clear();
        console.clearOutput();
        if (runCassfold(settings, files, console, port) != kExitSuccess) {
            state.SkipWithError("the run failed");
            break;
        }
        benchmark::DoNotOptimize(port.bytes().data());
    }
}
BENCHMARK(wholeRunFromMemory);

}  // namespace
