/*
 * Turns characters and bands placed in printer units into pages of text runs and dot bands in
 * points. addCharacter and addBand get their page from currentPage, which creates it on demand,
 * hands the earlier ones to the sink and empties the strike and band indexes when the page
 * changes. The current line is whatever lies past lineStartRuns_ and lineStartBands_, along with
 * records of what it changed in the indexes and in older bands; cancelLine plays these back.
 * markLineStart has to be called where a line begins, or cancelLine reaches back into the one
 * before. finish hands on what is left.
 */
#include "render/page_builder.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

namespace render {

namespace {

constexpr double kDoubleHeightScale = 2.0;
// Superscript and subscript characters are two thirds as tall, in the upper or lower part of the line.
constexpr double kScriptScale = 2.0 / 3.0;

double points(Units units) { return static_cast<double>(units) / kUnitsPerPoint; }

void addRunExtent(Extent& extent, const TextRun& run) {
    const double right = run.x + run.cellWidth * static_cast<double>(run.text.size());
    extent.add(run.x, run.baseline - kCharacterAscent * run.verticalScale, right,
               run.baseline + kCharacterDescent * run.verticalScale);
}

void addBandExtent(Extent& extent, const DotBand& band) {
    extent.add(band.x, band.top, band.x + band.columnPitch * band.columns, band.top + band.rowPitch * band.rows);
}

// The hash of the values together: each mixed into the seed in order, so
// that keys differing in any part spread apart.
template <typename... Values>
std::size_t mixed(Values... values) {
    constexpr std::size_t kGolden = 0x9e3779b97f4a7c15ULL;
    std::size_t seed = 0;
    ((seed ^= std::hash<std::int64_t>{}(static_cast<std::int64_t>(values)) + kGolden + (seed << 6) + (seed >> 2)), ...);
    return seed;
}

}  // namespace

// The style is left out of the hash, which does no harm to lookups: equal keys still hash alike,
// and keys differing in style alone merely collide.
std::size_t PageBuilder::GlyphKeyHash::operator()(const GlyphKey& key) const {
    return mixed(key.x, key.top, key.cell, key.character);
}

std::size_t PageBuilder::BandGridHash::operator()(const BandGrid& grid) const {
    return mixed(grid.top, grid.columnPitch, grid.rowPitch, grid.rows, grid.phase);
}

PageBuilder::PageBuilder(const Paper& paper, PageSink& sink) : paper_(paper), formLength_(paper.length), sink_(sink) {
    document_.width = paper.width;
    document_.height = paper.length;
}

// Gives null once the page limit is reached, and this, not the eject before it, is where a
// document of exactly kMostPages pages is told from one that goes on.
Page* PageBuilder::currentPage() {
    if (pageIndex_ >= kMostPages) {
        pagesDropped_ = true;
        return nullptr;
    }
    addBlankPages(static_cast<std::size_t>(pageIndex_) + 1);
    // Nothing lands on the pages before this one any more.
    handOn(static_cast<std::size_t>(pageIndex_));
    // The indexes describe one page only. lastGlyphLine_ points into glyphLines_ and must be reset
    // with it, and the line's records would otherwise undo changes on the wrong page.
    if (indexedPage_ != pageIndex_) {
        glyphLines_.clear();
        lastGlyphLine_ = nullptr;
        bandSpots_.clear();
        forgetLine();
        indexedPage_ = pageIndex_;
    }
    return &document_.pages[static_cast<std::size_t>(pageIndex_)];
}

// Unlike currentPage it creates nothing: null means that nothing has asked to print on this page
// yet, or that the limit is passed.
Page* PageBuilder::startedPage() {
    const std::size_t index = static_cast<std::size_t>(pageIndex_);
    return index < document_.pages.size() ? &document_.pages[index] : nullptr;
}

void PageBuilder::addBlankPages(std::size_t count) {
    while (document_.pages.size() < count) {
        document_.pages.emplace_back();
        document_.pages.back().height = formLength_;
    }
}

// Remembers the line looked up last, so that the characters of one line do not search the map each
// time.
PageBuilder::GlyphLine& PageBuilder::glyphLine(Units top) {
    if (lastGlyphLine_ == nullptr || lastGlyphTop_ != top) {
        lastGlyphLine_ = &glyphLines_[top];
        lastGlyphTop_ = top;
    }
    return *lastGlyphLine_;
}

// Builds the strike index of a line from its runs, one key for each character: in a run at 100
// with cells of 12, the third character gets the key at 124. The positions come from the spots in
// whole units, because the runs hold points, which would not compare exactly.
void PageBuilder::indexLine(GlyphLine& line, Units top, const Page& page) {
    line.indexed = true;
    for (const RunSpot& spot : line.runs) {
        const TextRun& run = page.runs[spot.run];
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            const GlyphKey key{spot.x + static_cast<Units>(i) * spot.cell, top, spot.cell, run.text[i], run.style};
            line.glyphs.insert(key);
            // A cancelled line takes its glyphs out of the index again.
            if (spot.run >= lineStartRuns_) lineGlyphs_.push_back(key);
        }
    }
}

// The extent is worked out only here, when the page's content is final. handedOn_ makes each page
// go to the sink once, and the empty shell left behind frees the content while keeping later pages
// at their index.
void PageBuilder::handOn(std::size_t end) {
    for (; handedOn_ < end; ++handedOn_) {
        Page& page = document_.pages[handedOn_];
        for (const TextRun& run : page.runs) addRunExtent(page.extent, run);
        for (const DotBand& band : page.bands) addBandExtent(page.extent, band);
        sink_.takePage(page);
        Page shell;
        shell.height = page.height;
        page = std::move(shell);
    }
}

void PageBuilder::addCharacter(const PrintedCharacter& printed) {
    struckAgain_ = {};
    Page* page = currentPage();
    if (page == nullptr) return;
    // The same character struck again in its cell adds no ink: one glyph stands for every strike.
    GlyphLine& line = glyphLine(printed.top);
    // A character at or past the farthest end printed on the line cannot coincide with an earlier
    // one, so a line printed strictly from left to right is never indexed. The first step back to
    // the left builds the index.
    if (printed.x < line.end && !line.indexed) indexLine(line, printed.top, *page);
    if (line.indexed) {
        const GlyphKey key{printed.x, printed.top, printed.cell, printed.character, printed.style};
        if (!line.glyphs.insert(key).second) {
            // Struck again without ink: DEL takes only this strike back.
            deletable_ = false;
            struckAgain_ = {printed.x + printed.cell, printed.top, printed.cell};
            return;
        }
        lineGlyphs_.push_back(key);
    }
    line.end = std::max(line.end, printed.x + printed.cell);
    // A run has one style and one cell width, and its characters follow without a gap; any
    // difference starts a new run.
    if (runOpen_ && !page->runs.empty() && printed.x == runEnd_ && printed.top == runTop_ && printed.cell == runCell_ &&
        page->runs.back().style == printed.style) {
        page->runs.back().text.push_back(printed.character);
        runEnd_ += printed.cell;
        deletable_ = true;
        return;
    }
    TextRun run;
    run.x = paper_.leftOffset + points(printed.x);
    run.cellWidth = points(printed.cell);
    run.verticalScale = printed.style.doubleHeight ? kDoubleHeightScale : 1.0;
    // The baseline lies one unscaled ascent below the top whatever the scale, so a double-height
    // character reaches above the line's top.
    run.baseline = points(printed.top) + kCharacterAscent;
    if (printed.style.script != Script::normal) {
        // The small character's top (superscript) or bottom (subscript) meets the full one's.
        const double full = run.verticalScale;
        // At normal height the scale drops from 1 to 2/3, so shrunk is 1/3: a superscript's
        // baseline rises by a third of the ascent, a subscript's sinks by a third of the descent.
        // At double height the scale is 4/3 and shrunk 2/3.
        run.verticalScale *= kScriptScale;
        const double shrunk = full - run.verticalScale;
        run.baseline += printed.style.script == Script::superscript ? -kCharacterAscent * shrunk : kCharacterDescent * shrunk;
    }
    run.style = printed.style;
    run.text.push_back(printed.character);
    page->runs.push_back(std::move(run));
    line.runs.push_back({page->runs.size() - 1, printed.x, printed.cell});
    // Tells cancelLine which glyph lines hold run spots of this line.
    lineRunTops_.push_back(printed.top);
    runOpen_ = true;
    runEnd_ = printed.x + printed.cell;
    runTop_ = printed.top;
    runCell_ = printed.cell;
    deletable_ = true;
}

// Returns the width of the character taken back, or 0 when there is none to take. The exchange
// uses up a recorded second strike, so it answers for one call at most.
Units PageBuilder::deleteLastCharacter(Units x, Units top) {
    const Strike again = std::exchange(struckAgain_, Strike{});
    // A second strike left no ink, so the page stays as it is and only the width is reported.
    if (again.cell > 0 && again.end == x && again.top == top) return again.cell;
    Page* page = startedPage();
    // Deletes only at the very end of the open run, and never a run from before the line start.
    if (!runOpen_ || !deletable_ || page == nullptr || page->runs.size() <= lineStartRuns_ || x != runEnd_ ||
        top != runTop_) {
        return 0;
    }
    TextRun& run = page->runs.back();
    const Units cell = runCell_;
    runEnd_ -= cell;
    GlyphLine& line = glyphLine(top);
    if (line.indexed) {
        const GlyphKey key{runEnd_, top, cell, run.text.back(), run.style};
        line.glyphs.erase(key);
        // The search runs from the back because the key was recorded recently. The base() of the
        // next reverse iterator is the forward iterator to that same element.
        const auto recorded = std::find(lineGlyphs_.rbegin(), lineGlyphs_.rend(), key);
        if (recorded != lineGlyphs_.rend()) lineGlyphs_.erase(std::next(recorded).base());
    }
    // line.end is not pulled back, so a character printed in the freed cell has the line indexed
    // if it was not yet; that index no longer holds the deleted character.
    run.text.pop_back();
    if (!run.text.empty()) return cell;
    // The run is gone; the one before it on this line, when it ends here, loses its last character next.
    page->runs.pop_back();
    if (!line.runs.empty()) line.runs.pop_back();
    if (!lineRunTops_.empty()) lineRunTops_.pop_back();
    runOpen_ = false;
    deletable_ = false;
    // After a bold C that followed a plain AB is deleted, AB is open again and B can go next. The
    // run before must be the page's last, belong to this line and end exactly where the deleted
    // one began; across a gap the next call returns 0.
    if (!line.runs.empty() && line.runs.back().run + 1 == page->runs.size() && line.runs.back().run >= lineStartRuns_) {
        const RunSpot& before = line.runs.back();
        const Units end = before.x + before.cell * static_cast<Units>(page->runs.back().text.size());
        if (end == runEnd_) {
            runOpen_ = true;
            deletable_ = true;
            runCell_ = before.cell;
        }
    }
    return cell;
}

void PageBuilder::addBand(const PrintedBand& printed) {
    deletable_ = false;
    struckAgain_ = {};
    Page* page = currentPage();
    if (page == nullptr || printed.columns <= 0) return;
    const Units pitch = std::max<Units>(1, printed.columnPitch);
    // Two bands share a grid only if their columns fall on the same places. With a pitch of 30,
    // positions 100 and 190 both have phase 10; adding the pitch before the second remainder gives
    // -20 the phase 10 too.
    const BandGrid grid{printed.top, printed.columnPitch, printed.rowPitch, printed.rows, (printed.x % pitch + pitch) % pitch};
    std::map<Units, std::size_t>& bands = bandSpots_[grid];
    // The band of the grid starting nearest at or left of the new columns.
    auto found = bands.upper_bound(printed.x);
    if (found != bands.begin() && mergeBand(*page, std::prev(found)->second, std::prev(found)->first, printed)) return;
    // This overwrites no entry: a band starting at the same place has offset 0, which mergeBand
    // always accepts.
    bands[printed.x] = page->bands.size();
    lineSpots_.push_back({grid, printed.x});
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

// Overlays the new columns on an existing band that starts at x, or returns false with nothing
// changed when they would leave a gap. With x 100 and a pitch of 30, columns printed at 190 have
// offset 3: they extend a band of 3 columns, but not one of 2.
bool PageBuilder::mergeBand(Page& page, std::size_t index, Units x, const PrintedBand& printed) {
    DotBand& band = page.bands[index];
    const std::size_t offset = static_cast<std::size_t>((printed.x - x) / std::max<Units>(1, printed.columnPitch));
    // Columns are only added where they are printed, never to fill a gap.
    if (offset > static_cast<std::size_t>(band.columns)) return false;
    const std::size_t perColumn = static_cast<std::size_t>(bytesPerColumn(printed.rows));
    // Changes to a band of an earlier line are recorded, so that cancelling this line undoes them.
    const bool earlier = index < lineStartBands_;
    // Bytes past this size are new in this merge and vanish when the old width is restored, so
    // their former values need no record.
    const std::size_t kept = band.dots.size();
    const std::size_t columns = offset + static_cast<std::size_t>(printed.columns);
    if (columns > static_cast<std::size_t>(band.columns)) {
        if (earlier) lineWidths_.push_back({index, band.columns});
        band.columns = static_cast<int>(columns);
        band.dots.resize(columns * perColumn, 0);
    }
    const std::size_t first = offset * perColumn;
    const std::size_t count = std::min(printed.dots.size(), band.dots.size() - first);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t& dots = band.dots[first + i];
        // Dots are only ever added: 0x0F printed over 0xF0 gives 0xFF. A byte that stays the same
        // is not recorded.
        const std::uint8_t merged = dots | static_cast<std::uint8_t>(printed.dots[i]);
        if (merged == dots) continue;
        if (earlier && first + i < kept) lineDots_.push_back({index, first + i, dots});
        dots = merged;
    }
    return true;
}

// Only moves the index. The pages passed over are created and handed on by the next currentPage or
// by finish.
void PageBuilder::ejectPage(Units count) {
    if (count <= 0) return;
    // Reaching kMostPages exactly is still within the limit, since nothing has been printed beyond
    // it; the check also keeps the cast to int in range.
    if (pageIndex_ + count > kMostPages) {
        // Past the limit the pages are only counted: nothing more is kept.
        pagesDropped_ = true;
        pageIndex_ = kMostPages;
    } else {
        pageIndex_ += static_cast<int>(count);
    }
    runOpen_ = false;
    lineStartRuns_ = 0;
    lineStartBands_ = 0;
    forgetLine();
}

void PageBuilder::setFormLength(double length) {
    formLength_ = length;
    if (Page* page = startedPage()) page->height = length;
}

// Makes the current line the first of a form: the page is cut at lineTop and ejected if anything
// stands above, and the line's own runs and bands move up by lineTop.
void PageBuilder::topOfForm(double lineTop) {
    Page* started = startedPage();
    if (started == nullptr) return;  // nothing printed on this page: nothing to cut or move
    Page& page = *started;
    const std::size_t runsAbove = std::min(page.runs.size(), lineStartRuns_);
    const std::size_t bandsAbove = std::min(page.bands.size(), lineStartBands_);
    // The copies have to be made before cancelLine, which removes the originals from the page.
    std::vector<TextRun> runs(page.runs.begin() + static_cast<std::ptrdiff_t>(runsAbove), page.runs.end());
    std::vector<DotBand> bands(page.bands.begin() + static_cast<std::ptrdiff_t>(bandsAbove), page.bands.end());
    cancelLine();
    if (runsAbove > 0 || bandsAbove > 0) {
        // The height must be set before currentPage is called below, because that call hands this
        // page to the sink.
        page.height = lineTop;
        ejectPage();
    }
    if (runs.empty() && bands.empty()) return;
    Page* top = currentPage();
    if (top == nullptr) return;
    // The line's glyphs and bands are not indexed again: striking them once more adds a copy, no more.
    for (TextRun& run : runs) {
        run.baseline -= lineTop;
        top->runs.push_back(std::move(run));
    }
    for (DotBand& band : bands) {
        band.top -= lineTop;
        top->bands.push_back(std::move(band));
    }
}

// Drops only the records for undoing; the ink and the indexes stay, so what was printed can no
// longer be fully taken back.
void PageBuilder::forgetLine() {
    struckAgain_ = {};
    lineGlyphs_.clear();
    lineRunTops_.clear();
    lineSpots_.clear();
    lineWidths_.clear();
    lineDots_.clear();
}

void PageBuilder::markLineStart() {
    // The next character must open a new run. Added to a run from before the mark, it would lie
    // below lineStartRuns_ and cancelLine would leave it on the page.
    runOpen_ = false;
    const Page* page = startedPage();
    lineStartRuns_ = page != nullptr ? page->runs.size() : 0;
    lineStartBands_ = page != nullptr ? page->bands.size() : 0;
    forgetLine();
}

void PageBuilder::cancelLine() {
    runOpen_ = false;
    Page* started = startedPage();
    if (started == nullptr) {
        forgetLine();
        return;
    }
    Page& page = *started;
    // Dots go back before widths: a band widened from 3 to 5 columns and struck again in column 4
    // has a record for a byte that the narrower band no longer holds. Newest first, so that the
    // oldest value is the one that remains.
    for (auto change = lineDots_.rbegin(); change != lineDots_.rend(); ++change) {
        page.bands[change->band].dots[change->byte] = change->dots;
    }
    // A band widened from 3 to 5 and then to 8 columns has the records 3 and 5; played backwards
    // they end at 3.
    for (auto change = lineWidths_.rbegin(); change != lineWidths_.rend(); ++change) {
        DotBand& band = page.bands[change->band];
        band.columns = change->columns;
        band.dots.resize(static_cast<std::size_t>(change->columns) * static_cast<std::size_t>(bytesPerColumn(band.rows)));
    }
    // The indexes must forget this line's bands and glyphs before they are removed, or a later
    // band would merge into an index that is gone and a reprinted character would count as already
    // there.
    for (const SpotChange& change : lineSpots_) bandSpots_[change.grid].erase(change.x);
    for (const GlyphKey& key : lineGlyphs_) glyphLines_[key.top].glyphs.erase(key);
    for (const Units top : lineRunTops_) {
        std::vector<RunSpot>& runs = glyphLines_[top].runs;
        while (!runs.empty() && runs.back().run >= lineStartRuns_) runs.pop_back();
    }
    page.runs.resize(std::min(page.runs.size(), lineStartRuns_));
    page.bands.resize(std::min(page.bands.size(), lineStartBands_));
    forgetLine();
}

void PageBuilder::finish() {
    // The page being printed on counts only when something is on it, as a
    // printer ejects no sheet for a form feed it never received.
    const bool lastHasContent = startedPage() != nullptr;
    // With two pages ejected pageIndex_ is 2: an untouched third page gives 2 pages, a started one
    // 3. An empty stream still gives 1.
    const int pageCount = std::max(1, std::min(kMostPages, pageIndex_ + (lastHasContent ? 1 : 0)));
    addBlankPages(static_cast<std::size_t>(pageCount));
    // Pages that currentPage has already handed on are passed over.
    handOn(static_cast<std::size_t>(pageCount));
}

}  // namespace render
