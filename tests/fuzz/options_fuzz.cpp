// Fuzz target: parses a command line made from the input (arguments
// separated by NUL bytes) and checks what any parse must satisfy: the same
// answer twice, an error that is one line for the program's one reporting
// place, and side files, printer and queue that are arguments given by the user.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

constexpr std::size_t kMostArguments = 24;
// Put in front of every message by the one place that reports it, never by the parser.
constexpr const char* kProgramPrefix = "cassfold:";

void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "option parsing broke a rule: %s\n", what);
    std::abort();
}

// Parses a fresh argv of the words, as getopt may reorder argv.
std::expected<Options, std::string> parse(const std::vector<std::string>& words) {
    std::vector<std::string> storage = words;
    std::vector<char*> argv;
    for (std::string& word : storage) argv.push_back(word.data());
    argv.push_back(nullptr);
    return parseOptions(static_cast<int>(storage.size()), argv.data());
}

bool same(const std::expected<Options, std::string>& a, const std::expected<Options, std::string>& b) {
    if (!a || !b) return !a && !b && a.error() == b.error();
    const OutputSettings& x = a->run.output;
    const OutputSettings& y = b->run.output;
    return x.printer == y.printer && x.printerNamed == y.printerNamed && x.queue == y.queue && x.output == y.output &&
           x.format == y.format && x.look == y.look && a->run.charset == b->run.charset && a->run.answerYes == b->run.answerYes &&
           a->help == b->help && a->version == b->version && a->run.sideFiles == b->run.sideFiles &&
           a->run.tape.has_value() == b->run.tape.has_value() &&
           (!a->run.tape || a->run.tape->minutes() == b->run.tape->minutes());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"cassfold"};
    std::string word;
    for (std::size_t i = 0; i < size && words.size() < kMostArguments; ++i) {
        if (data[i] == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (words.size() < kMostArguments) words.push_back(word);

    const std::expected<Options, std::string> parsed = parse(words);
    expect(same(parsed, parse(words)), "a second parse of the same words differs");

    if (!parsed) {
        const std::string& error = parsed.error();
        // One line for fail() to put after the program's name: any line end in it comes from an argument.
        const auto lineEnds = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
        std::ptrdiff_t argumentLineEnds = 0;
        for (const std::string& w : words) argumentLineEnds += lineEnds(w);
        expect(!error.empty(), "an empty error message");
        expect(error.back() != '\n', "an error message that ends its own line");
        expect(lineEnds(error) <= argumentLineEnds, "an error message of more than one line");
        expect(error.rfind(kProgramPrefix, 0) != 0, "an error message that names the program itself");
        return 0;
    }
    const RunSettings& first = parsed->run;
    expect(first.sideFiles.size() < words.size(), "more side files than arguments");
    for (const std::string& side : first.sideFiles) {
        expect(std::find(words.begin() + 1, words.end(), side) != words.end(), "a side file that no argument names");
    }
    const auto named = [&words](const std::string& text) {
        return std::any_of(words.begin() + 1, words.end(),
                           [&text](const std::string& w) { return w.find(text) != std::string::npos; });
    };
    // A choice is named in any letter case, so its name is looked for so.
    const auto namedInAnyCase = [&words](const std::string& text) {
        return std::any_of(words.begin() + 1, words.end(), [&text](std::string w) {
            for (char& c : w) {
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            }
            return w.find(text) != std::string::npos;
        });
    };
    const OutputSettings& output = first.output;
    expect(output.printerNamed || output.printer == kDefaultPrinter, "a printer that was not asked for");
    expect(!output.printerNamed || named(output.printer), "a printer that no argument names");
    expect(!output.queue || named(*output.queue), "a queue that no argument names");
    expect(!output.output || named(*output.output), "a document that no argument names");
    expect(!(output.printerNamed && output.queue), "a printer and a queue at once without an error");
    expect(!first.tape || first.tape->isNone() || named(first.tape->name().substr(1)),
           "a tape length that no argument names");
    expect(!output.look || output.output || output.queue, "a look without a document to draw");
    expect(!output.look || namedInAnyCase(document::lookName(*output.look)), "a look that no argument names");
    return 0;
}
