#pragma once
// What a printed stream looks like on paper, without any drawing library.

#include <cstdint>
#include <string>
#include <vector>

// What a printed ESC/P stream looks like on paper, without any drawing
// library: pages of positioned text runs and dot graphics. Lengths are in
// points (1/72 inch); x grows to the right from the paper's left edge, y
// downwards from the page's top edge.

namespace render {

// Points per inch.
constexpr double kPointsPerInch = 72.0;
// Height of a character from the top of its tallest letter to the bottom of
// its descenders, 3.1 mm as a 9-pin printer prints it, at every pitch.
constexpr double kCharacterHeight = 3.1 / 25.4 * kPointsPerInch;
// The part of the character height above the baseline: 7 of the head's 9 dots.
constexpr double kCharacterAscent = kCharacterHeight * 7.0 / 9.0;
// The part below the baseline, for descenders.
constexpr double kCharacterDescent = kCharacterHeight - kCharacterAscent;

// Where characters stand in the line: full size, or smaller in its upper or lower part (ESC S).
enum class Script { normal, superscript, subscript };

// Print heads: nine pins 1/72 inch apart, or twenty-four 1/180 inch apart.
constexpr int kNinePins = 9;
constexpr int kTwentyFourPins = 24;
// Dot columns a head fires per inch for a 10 cpi draft character: twelve to a cell.
constexpr double kDraftPicaDensity = 120.0;

// How the characters of a run are printed.
struct TextStyle {
    bool emphasised = false;    // ESC E: every dot printed twice, half a dot apart
    bool doubleStrike = false;  // ESC G: every line printed twice, a fraction of a dot lower
    bool italic = false;        // italic, by ESC 4 or the italic character table
    bool underline = false;     // a line under every cell of the run
    bool doubleWidth = false;   // cells twice as wide (already counted in the cell width)
    bool doubleHeight = false;  // characters twice as tall (already counted in the vertical scale)
    bool letterQuality = false;  // ESC x 1: the letter-quality typeface instead of draft
    Script script = Script::normal;  // superscript and subscript: already counted in the scale and baseline
    int pins = kNinePins;       // the head that prints the run: kNinePins or kTwentyFourPins
    // Dot columns per inch of the character matrix at the run's pitch, before
    // double width doubles every column; the head's dot density across.
    double horizontalDensity = kDraftPicaDensity;

    // Whether the characters look heavier: emphasised or double-struck.
    bool bold() const { return emphasised || doubleStrike; }

    bool operator==(const TextStyle&) const = default;
};

// Characters printed side by side in equal cells on one baseline.
struct TextRun {
    double x = 0;              // left edge of the first cell
    double baseline = 0;       // the baseline's y
    double cellWidth = 0;      // width of every cell: 72 / characters per inch
    // Character height over kCharacterHeight: 2 for double height, 2/3 for
    // superscript and subscript; the character grows upwards from the baseline.
    double verticalScale = 1;
    TextStyle style;
    std::u32string text;       // one Unicode character per cell
};

// One band of dot graphics: columns of dots printed left to right.
struct DotBand {
    double x = 0;            // left edge of the first column
    double top = 0;          // y of the top row of dots
    double columnPitch = 0;  // distance between columns: 72 / horizontal density
    double rowPitch = 0;     // distance between rows: 72 / vertical density
    int rows = 0;            // dots per column: 8, 9 or 24 for bit images, any number for raster graphics
    int columns = 0;         // number of columns
    // Column after column, bytesPerColumn(rows) bytes each, the top dot
    // in the highest bit of the first byte.
    std::vector<std::uint8_t> dots;

    // Whether the dot at column and row is printed; false outside the band.
    bool dot(int column, int row) const;
    // Calls visit(row, first, count) for each run of count neighbouring
    // printed dots from column first, row by row from the top, each row from
    // the left; never for a band without dots.
    template <typename Visit>
    void forEachRun(Visit visit) const;
};

template <typename Visit>
void DotBand::forEachRun(Visit visit) const {
    for (int row = 0; row < rows; ++row) {
        int column = 0;
        while (column < columns) {
            if (!dot(column, row)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && dot(column, row)) ++column;
            visit(row, first, column - first);
        }
    }
}

// The bytes a column of rows dots takes in DotBand::dots: rows / 8, rounded up (two for 9 rows); 0 for none.
int bytesPerColumn(int rows);

// A rectangle; empty until something is added.
struct Extent {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool empty = true;

    // Grows the extent to cover the rectangle from (left, top) to (right, bottom).
    void add(double addLeft, double addTop, double addRight, double addBottom);
};

// One sheet of paper and everything printed on it.
struct Page {
    double height = 0;  // the form length this page was printed with; 0: the document's height
    std::vector<TextRun> runs;
    std::vector<DotBand> bands;
    Extent extent;  // what the runs (their character boxes) and the dots cover
};

// Takes the pages of a printout one at a time, in order, as each is finished.
class PageSink {
public:
    virtual ~PageSink() = default;
    // Receives the next page with its extent measured; the page is freed after the call.
    virtual void takePage(const Page& page) = 0;
};

// The whole printout.
struct Document {
    double width = 0;         // paper width
    double height = 0;        // the form length the stream started with
    std::vector<Page> pages;  // at least one, the first started where the stream starts
    bool pagesDropped = false;  // the stream went on past the page limit; the rest is not kept
};

}  // namespace render
