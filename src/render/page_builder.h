#pragma once
// The pages of a stream built up as the interpreter prints onto them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "render/page_model.h"

namespace render {

// Positions inside the printer are whole units of 1/21600 inch: every pitch,
// line spacing and dot density of ESC/P is a whole number of them, so no
// position drifts however long the stream.
using Units = std::int64_t;
constexpr Units kUnitsPerInch = 21600;
constexpr double kUnitsPerPoint = static_cast<double>(kUnitsPerInch) / kPointsPerInch;

// Pages kept at most; a stream that goes on past them is cut there.
constexpr int kMostPages = 1000;

// How the paper is fed: continuous (fanfold: a line crosses the
// perforation) or single sheets (a line that does not fit goes to the next sheet).
enum class PaperFeed { continuous, sheet };

// The paper a stream is printed on.
struct Paper {
    double width = 8.5 * kPointsPerInch;       // continuous paper, 8.5 inches wide
    double length = 11.0 * kPointsPerInch;     // the form length at power-on: a page every 11 inches
    PaperFeed feed = PaperFeed::continuous;
    double leftOffset = 0.25 * kPointsPerInch;  // from the paper's edge to the print head's first column
};

// A character as the printer puts it down; positions in units from the
// head's first column and from the top of the current page.
struct PrintedCharacter {
    Units x = 0;       // left edge of the cell
    Units top = 0;     // top of the line the character stands on
    Units cell = 0;    // cell width
    TextStyle style;
    char32_t character = 0;
};

// A band of dot graphics as the printer puts it down, in units like PrintedCharacter.
struct PrintedBand {
    Units x = 0;
    Units top = 0;
    Units columnPitch = 0;
    Units rowPitch = 0;
    int rows = 0;
    int columns = 0;
    std::string_view dots;  // columns x bytes per column
};

// Collects what is printed into pages: joins characters into runs, keeps a
// cell overprinted with the same character as one glyph, merges the dot
// bands of a line into one, starts pages, drops a cancelled line, and hands
// each page with its extent to a sink as soon as nothing more can land on it.
class PageBuilder {
public:
    PageBuilder(const Paper& paper, PageSink& sink);

    // Puts a character on the current page; nothing when the same character in
    // the same style already stands in that cell, or once the page limit is passed.
    void addCharacter(const PrintedCharacter& printed);
    // Puts a band of dots on the current page, merged into a band of the same
    // line, head and density it continues or overlaps; nothing once the page limit is passed.
    void addBand(const PrintedBand& band);
    // Ends the current page and count - 1 blank ones after it: what follows
    // goes on the next; nothing is made for pages past the limit.
    void ejectPage(Units count = 1);
    // The form length, in points, of the current page (when nothing is on it
    // yet) and of every page after it.
    void setFormLength(double length);
    // The line lineTop points down the current page becomes the top of a new
    // form: the page is cut there and ended when anything stands above the
    // line, and what the line holds so far moves up with it to the top.
    void topOfForm(double lineTop);
    // Marks the start of a line: a cancelled line loses what was printed after this.
    void markLineStart();
    // Removes what was printed on the current page since the last line start.
    void cancelLine();
    // DEL: removes the character printed last on the current line when it
    // ends at x on the line at top (nothing moved the print position since),
    // and gives its cell width; 0 when there is no such character.
    Units deleteLastCharacter(Units x, Units top);
    // Whether something was to go past the page limit: whatever follows is left out too.
    bool pagesDropped() const { return pagesDropped_; }
    // Hands the remaining pages to the sink: every page up to the last one
    // printed on or ejected, at least one in all.
    void finish();

private:
    // Where a glyph stands and what it is; equal keys print the same dots.
    struct GlyphKey {
        Units x = 0;
        Units top = 0;
        Units cell = 0;
        char32_t character = 0;
        TextStyle style;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& key) const;
    };
    // A run as the glyph index needs it: where it starts, in units.
    struct RunSpot {
        std::size_t run = 0;
        Units x = 0;
        Units cell = 0;
    };
    // The glyphs at one top of the current page. Text that only ever goes
    // right needs no index; the first cell struck a second time fills it.
    struct GlyphLine {
        Units end = 0;               // the right edge of the rightmost cell printed there
        std::vector<RunSpot> runs;   // the runs there, in the order made
        bool indexed = false;        // whether glyphs holds every glyph of runs
        std::unordered_set<GlyphKey, GlyphKeyHash> glyphs;
    };
    // The grid a band's columns stand on: bands on the same grid can merge.
    struct BandGrid {
        Units top = 0;
        Units columnPitch = 0;
        Units rowPitch = 0;
        int rows = 0;
        Units phase = 0;  // x modulo the column pitch
        bool operator==(const BandGrid&) const = default;
    };
    struct BandGridHash {
        std::size_t operator()(const BandGrid& grid) const;
    };
    // What cancelLine puts back: a band of a grid made, a band's former width, a former dot byte.
    struct SpotChange {
        BandGrid grid;
        Units x = 0;
    };
    struct WidthChange {
        std::size_t band = 0;
        int columns = 0;
    };
    struct DotChange {
        std::size_t band = 0;
        std::size_t byte = 0;
        std::uint8_t dots = 0;
    };

    // The page being printed on, made (with blank pages before it) when first
    // needed, the pages before it handed on; null past the limit.
    Page* currentPage();
    // The page being printed on when anything has made it; null before (nothing to cut, move or undo).
    Page* startedPage();
    // Adds blank pages of the form length until the document has count.
    void addBlankPages(std::size_t count);
    // Hands pages from the first not yet handed on up to end to the sink, leaving their heights.
    void handOn(std::size_t end);
    // Merges printed into band, which starts at x, at or left of printed; false when a gap lies between them.
    bool mergeBand(Page& page, std::size_t band, Units x, const PrintedBand& printed);
    // The glyphs at top on the current page.
    GlyphLine& glyphLine(Units top);
    // Fills the index of line, the glyphs at top, from its runs on page.
    void indexLine(GlyphLine& line, Units top, const Page& page);
    // Forgets the overprint and merge records of the line.
    void forgetLine();

    Paper paper_;
    double formLength_;  // the height of pages made from now on
    PageSink& sink_;
    Document document_;  // the pages so far; those handed on keep only their height
    std::size_t handedOn_ = 0;
    bool pagesDropped_ = false;
    int pageIndex_ = 0;
    std::size_t lineStartRuns_ = 0;
    std::size_t lineStartBands_ = 0;
    // Where the last run ends, so that a character right after it joins it.
    bool runOpen_ = false;
    bool deletable_ = false;  // the last run's last character may be deleted: the last thing printed on the line
    // A character struck again in its cell, adding no glyph, when it was the last thing printed.
    struct Strike {
        Units end = 0;
        Units top = 0;
        Units cell = 0;  // 0: none
    };
    Strike struckAgain_;
    Units runEnd_ = 0;
    Units runTop_ = 0;
    Units runCell_ = 0;
    // The glyphs and band grids of the page numbered indexedPage_, and what the current line added to them.
    int indexedPage_ = 0;
    std::unordered_map<Units, GlyphLine> glyphLines_;
    GlyphLine* lastGlyphLine_ = nullptr;  // the one glyphLine gave last, at lastGlyphTop_
    Units lastGlyphTop_ = 0;
    // The bands of each grid on the current page by their first column.
    std::unordered_map<BandGrid, std::map<Units, std::size_t>, BandGridHash> bandSpots_;
    std::vector<GlyphKey> lineGlyphs_;  // indexed since the line start
    std::vector<Units> lineRunTops_;    // the tops of the runs made since the line start
    std::vector<SpotChange> lineSpots_;
    std::vector<WidthChange> lineWidths_;
    std::vector<DotChange> lineDots_;
};

}  // namespace render
