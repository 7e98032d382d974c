/*
 * Runs pdftotext -bbox on a PDF and picks pages and words out of its markup by plain string
 * searches. readPdfPages does the work, cutting the output at each page tag and taking each word's
 * box and unescaped text; readPdf and readPdfWords reduce its result to the first page or to bare
 * words. A failed run is a non-fatal test failure, so callers still get whatever was read,
 * possibly no pages.
 */
#include "e2e/pdf_text.h"

#include <algorithm>

#include "e2e/program_run.h"

namespace {

std::string unescapeHtml(std::string text) {
    // &amp; must come last: "&amp;lt;" then becomes the literal text "&lt;". Decoded first, it
    // would be decoded a second time into "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, std::string(entity).size(), plain);
        }
    }
    return text;
}

// The number in attribute name="..." of the element starting at start; 0 when absent.
double attribute(const std::string& html, std::size_t start, const std::string& name) {
    const std::size_t at = html.find(" " + name + "=\"", start);
    if (at == std::string::npos) return 0;
    // The 3 covers the leading space, the equals sign and the opening quote; stod stops by itself
    // at the closing quote.
    return std::stod(html.substr(at + name.size() + 3));
}

}  // namespace

std::vector<PdfPage> readPdfPages(const std::string& dir, const std::string& pdf) {
    const ProgramResult result = runCommand(dir, {"pdftotext", "-bbox", pdf, "-"}, "");
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string& html = result.out;
    std::vector<PdfPage> pages;
    const std::string pageOpen = "<page ";
    const std::string open = "<word ";
    const std::string close = "</word>";
    for (std::size_t page = html.find(pageOpen); page != std::string::npos;) {
        const std::size_t next = html.find(pageOpen, page + 1);
        PdfPage read;
        read.width = attribute(html, page, "width");
        read.height = attribute(html, page, "height");
        // Words belong to this page up to where the next one starts. On the last page next is
        // npos, so the bound lets the remaining words through.
        for (std::size_t at = html.find(open, page); at != std::string::npos && at < next; at = html.find(open, at + 1)) {
            const std::size_t textStart = html.find('>', at) + 1;
            const std::size_t textEnd = html.find(close, textStart);
            read.words.push_back({attribute(html, at, "xMin"), attribute(html, at, "yMin"), attribute(html, at, "xMax"),
                                  attribute(html, at, "yMax"), unescapeHtml(html.substr(textStart, textEnd - textStart))});
        }
        pages.push_back(std::move(read));
        page = next;
    }
    return pages;
}

PdfText readPdf(const std::string& dir, const std::string& pdf) {
    const std::vector<PdfPage> pages = readPdfPages(dir, pdf);
    if (pages.empty()) return {};
    return {pages.front().width, pages.front().height, pages.front().words};
}

std::vector<std::string> readPdfWords(const std::string& dir, const std::string& pdf) {
    std::vector<std::string> words;
    for (const PdfPage& page : readPdfPages(dir, pdf)) {
        for (const Word& word : page.words) words.push_back(word.text);
    }
    return words;
}

bool hasWord(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}
