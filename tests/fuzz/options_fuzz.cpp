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
Options parse(const std::vector<std::string>& words) {
    std::vector<std::string> storage = words;
    std::vector<char*> argv;
    for (std::string& word : storage) argv.push_back(word.data());
    argv.push_back(nullptr);
    return parseOptions(static_cast<int>(storage.size()), argv.data());
}

bool same(const Options& a, const Options& b) {
    return a.printer == b.printer && a.printerNamed == b.printerNamed && a.queue == b.queue && a.output == b.output &&
           a.format == b.format && a.charset == b.charset &&
           a.answerYes == b.answerYes && a.help == b.help && a.version == b.version && a.sideFiles == b.sideFiles &&
           a.error == b.error;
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

    const Options first = parse(words);
    expect(same(first, parse(words)), "a second parse of the same words differs");

    if (!first.error.empty()) {
        // One line for fail() to put after the program's name: any line end in it comes from an argument.
        const auto lineEnds = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
        std::ptrdiff_t argumentLineEnds = 0;
        for (const std::string& w : words) argumentLineEnds += lineEnds(w);
        expect(first.error.back() != '\n', "an error message that ends its own line");
        expect(lineEnds(first.error) <= argumentLineEnds, "an error message of more than one line");
        expect(first.error.rfind(kProgramPrefix, 0) != 0, "an error message that names the program itself");
        return 0;
    }
    expect(first.sideFiles.size() < words.size(), "more side files than arguments");
    for (const std::string& side : first.sideFiles) {
        expect(std::find(words.begin() + 1, words.end(), side) != words.end(), "a side file that no argument names");
    }
    const auto named = [&words](const std::string& text) {
        return std::any_of(words.begin() + 1, words.end(),
                           [&text](const std::string& w) { return w.find(text) != std::string::npos; });
    };
    expect(first.printerNamed || first.printer == kDefaultPrinter, "a printer that was not asked for");
    expect(!first.printerNamed || named(first.printer), "a printer that no argument names");
    expect(!first.queue || named(*first.queue), "a queue that no argument names");
    expect(!first.output || named(*first.output), "a document that no argument names");
    expect(!(first.printerNamed && first.queue), "a printer and a queue at once without an error");
    return 0;
}
