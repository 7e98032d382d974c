#include "render/page_builder.h"

#include <algorithm>

namespace render {

namespace {

constexpr double kDoubleHeightScale = 2.0;
// Superscript and subscript characters are two thirds as tall, in the upper or lower part of the line.
constexpr double kScriptScale = 2.0 / 3.0;
constexpr int kRowsPerByte = 8;

double points(Units units) { return static_cast<double>(units) / kUnitsPerPoint; }

int bytesPerColumn(int rows) { return (rows + kRowsPerByte - 1) / kRowsPerByte; }

void addRunExtent(Extent& extent, const TextRun& run) {
    const double right = run.x + run.cellWidth * static_cast<double>(run.text.size());
    extent.add(run.x, run.baseline - kCharacterAscent * run.verticalScale, right,
               run.baseline + kCharacterDescent * run.verticalScale);
}

void addBandExtent(Extent& extent, const DotBand& band) {
    extent.add(band.x, band.top, band.x + band.columnPitch * band.columns, band.top + band.rowPitch * band.rows);
}

}  // namespace

bool DotBand::dot(int column, int row) const {
    if (column < 0 || column >= columns || row < 0 || row >= rows) return false;
    const std::size_t index =
        static_cast<std::size_t>(column) * static_cast<std::size_t>(bytesPerColumn(rows)) + static_cast<std::size_t>(row / kRowsPerByte);
    if (index >= dots.size()) return false;
    constexpr int kTopBit = 7;
    return (dots[index] >> (kTopBit - row % kRowsPerByte)) & 1;
}

void Extent::add(double addLeft, double addTop, double addRight, double addBottom) {
    if (empty) {
        left = addLeft;
        top = addTop;
        right = addRight;
        bottom = addBottom;
        empty = false;
        return;
    }
    left = std::min(left, addLeft);
    top = std::min(top, addTop);
    right = std::max(right, addRight);
    bottom = std::max(bottom, addBottom);
}

PageBuilder::PageBuilder(const Paper& paper) : paper_(paper) {
    document_.width = paper.width;
    document_.height = paper.length;
}

Page* PageBuilder::currentPage() {
    if (pageIndex_ >= kMostPages) {
        document_.pagesDropped = true;
        return nullptr;
    }
    while (document_.pages.size() <= static_cast<std::size_t>(pageIndex_)) {
        document_.pages.emplace_back();
        document_.pages.back().height = paper_.length;
    }
    return &document_.pages[static_cast<std::size_t>(pageIndex_)];
}

void PageBuilder::addCharacter(const PrintedCharacter& printed) {
    Page* page = currentPage();
    if (page == nullptr) return;
    if (runOpen_ && !page->runs.empty() && printed.x == runEnd_ && printed.top == runTop_ && printed.cell == runCell_ &&
        page->runs.back().style == printed.style) {
        page->runs.back().text.push_back(printed.character);
        runEnd_ += printed.cell;
        return;
    }
    TextRun run;
    run.x = paper_.leftOffset + points(printed.x);
    run.cellWidth = points(printed.cell);
    run.verticalScale = printed.style.doubleHeight ? kDoubleHeightScale : 1.0;
    run.baseline = points(printed.top) + kCharacterAscent;
    if (printed.style.script != Script::normal) {
        // The small character's top (superscript) or bottom (subscript) meets the full one's.
        const double full = run.verticalScale;
        run.verticalScale *= kScriptScale;
        const double shrunk = full - run.verticalScale;
        run.baseline += printed.style.script == Script::superscript ? -kCharacterAscent * shrunk : kCharacterDescent * shrunk;
    }
    run.style = printed.style;
    run.text.push_back(printed.character);
    page->runs.push_back(std::move(run));
    runOpen_ = true;
    runEnd_ = printed.x + printed.cell;
    runTop_ = printed.top;
    runCell_ = printed.cell;
}

void PageBuilder::addBand(const PrintedBand& printed) {
    Page* page = currentPage();
    if (page == nullptr || printed.columns <= 0) return;
    DotBand band;
    band.x = paper_.leftOffset + points(printed.x);
    band.top = points(printed.top);
    band.columnPitch = points(printed.columnPitch);
    band.rowPitch = points(printed.rowPitch);
    band.rows = printed.rows;
    band.columns = printed.columns;
    band.dots.assign(printed.dots.begin(), printed.dots.end());
    page->bands.push_back(std::move(band));
}

void PageBuilder::ejectPage() {
    if (pageIndex_ < kMostPages) {
        ++pageIndex_;
    } else {
        document_.pagesDropped = true;
    }
    runOpen_ = false;
    lineStartRuns_ = 0;
    lineStartBands_ = 0;
}

void PageBuilder::markLineStart() {
    runOpen_ = false;
    const std::size_t index = static_cast<std::size_t>(pageIndex_);
    const bool started = index < document_.pages.size();
    lineStartRuns_ = started ? document_.pages[index].runs.size() : 0;
    lineStartBands_ = started ? document_.pages[index].bands.size() : 0;
}

void PageBuilder::cancelLine() {
    runOpen_ = false;
    const std::size_t index = static_cast<std::size_t>(pageIndex_);
    if (index >= document_.pages.size()) return;
    Page& page = document_.pages[index];
    page.runs.resize(std::min(page.runs.size(), lineStartRuns_));
    page.bands.resize(std::min(page.bands.size(), lineStartBands_));
}

Document PageBuilder::finish() {
    // The page being printed on counts only when something is on it, as a
    // printer ejects no sheet for a form feed it never received.
    const bool lastHasContent = static_cast<std::size_t>(pageIndex_) < document_.pages.size();
    const int pageCount = std::max(1, std::min(kMostPages, pageIndex_ + (lastHasContent ? 1 : 0)));
    while (document_.pages.size() < static_cast<std::size_t>(pageCount)) {
        document_.pages.emplace_back();
        document_.pages.back().height = paper_.length;
    }
    document_.pages.resize(static_cast<std::size_t>(pageCount));
    for (Page& page : document_.pages) {
        for (const TextRun& run : page.runs) addRunExtent(page.extent, run);
        for (const DotBand& band : page.bands) addBandExtent(page.extent, band);
    }
    return std::move(document_);
}

}  // namespace render
