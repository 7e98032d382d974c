// String beside std::string at the sizes a String can have, each operation
// with its fitted complexity, so that a quadratic shape shows up as such.

#include <cstddef>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "label/string.h"

namespace {

// The program's String, as the operations below use it.
struct OurString {
    using Text = String;
    static Text make(const std::string& bytes) {
        return String(bytes.c_str(), 0, static_cast<std::uint16_t>(bytes.size()));
    }
    static std::size_t length(const Text& text) { return text.length(); }
    static void append(Text& text, char c) { text += c; }
    static std::ptrdiff_t find(const Text& text, const Text& pattern) { return text.find(pattern); }
    static Text fill(char c, std::size_t count) { return String(c, static_cast<std::uint16_t>(count)); }
    static Text slice(const Text& text, std::size_t start, std::size_t count) {
        return String(text, static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(count));
    }
};

// std::string doing the same.
struct StdString {
    using Text = std::string;
    static Text make(const std::string& bytes) { return bytes; }
    static std::size_t length(const Text& text) { return text.size(); }
    static void append(Text& text, char c) { text += c; }
    static std::ptrdiff_t find(const Text& text, const Text& pattern) {
        return static_cast<std::ptrdiff_t>(text.find(pattern));
    }
    static Text fill(char c, std::size_t count) { return Text(count, c); }
    static Text slice(const Text& text, std::size_t start, std::size_t count) { return text.substr(start, count); }
};

// The text lengths measured: short, a line, a page, and the longest a String holds.
constexpr int kTextSizes[] = {16, 256, 4096, String::kMaxLength};

// Runs a benchmark at every size in kTextSizes and fits its complexity.
void textSizes(benchmark::internal::Benchmark* b) {
    for (const int size : kTextSizes) b->Arg(size);
    b->Complexity();
}

// Registers the benchmark template name for String and for std::string, at every size.
#define BENCHMARK_BOTH_TEXTS(name)                          \
    BENCHMARK_TEMPLATE(name, OurString)->Apply(textSizes); \
    BENCHMARK_TEMPLATE(name, StdString)->Apply(textSizes)

// The size under test, also handed to the complexity fit.
std::size_t sizeOf(benchmark::State& state) {
    state.SetComplexityN(state.range(0));
    return static_cast<std::size_t>(state.range(0));
}

template <typename Ops>
void copyText(benchmark::State& state) {
    const auto text = Ops::make(std::string(sizeOf(state), 'x'));
    for (auto _ : state) {
        auto copy = text;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK_BOTH_TEXTS(copyText);

template <typename Ops>
void measureLength(benchmark::State& state) {
    const auto text = Ops::make(std::string(sizeOf(state), 'x'));
    for (auto _ : state) benchmark::DoNotOptimize(Ops::length(text));
}
BENCHMARK_BOTH_TEXTS(measureLength);

// Building a text one character at a time.
template <typename Ops>
void appendCharacterByCharacter(benchmark::State& state) {
    const std::size_t size = sizeOf(state);
    for (auto _ : state) {
        auto text = Ops::make("");
        for (std::size_t i = 0; i < size; ++i) Ops::append(text, 'x');
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_BOTH_TEXTS(appendCharacterByCharacter);

// A pattern that occurs only at the very end, so the whole text is searched.
template <typename Ops>
void findAtTheEnd(benchmark::State& state) {
    const std::size_t size = sizeOf(state);
    const auto text = Ops::make(std::string(size - 2, 'a') + "ab");
    const auto pattern = Ops::make("ab");
    for (auto _ : state) benchmark::DoNotOptimize(Ops::find(text, pattern));
}
BENCHMARK_BOTH_TEXTS(findAtTheEnd);

template <typename Ops>
void fillWithSpaces(benchmark::State& state) {
    const std::size_t size = sizeOf(state);
    for (auto _ : state) {
        auto text = Ops::fill(' ', size);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_BOTH_TEXTS(fillWithSpaces);

// The middle half of the text as a text of its own.
template <typename Ops>
void sliceTheMiddle(benchmark::State& state) {
    const std::size_t size = sizeOf(state);
    const auto text = Ops::make(std::string(size, 'x'));
    for (auto _ : state) {
        auto middle = Ops::slice(text, size / 4, size / 2);
        benchmark::DoNotOptimize(middle);
    }
}
BENCHMARK_BOTH_TEXTS(sliceTheMiddle);

}  // namespace
