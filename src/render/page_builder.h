#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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

// The paper a stream is printed on.
struct Paper {
    double width = 8.5 * kPointsPerInch;       // continuous paper, 8.5 inches wide
    double length = 11.0 * kPointsPerInch;     // a page every 11 inches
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

// Collects what is printed into pages: joins characters into runs, starts
// pages, drops a cancelled line and measures each page's extent.
class PageBuilder {
public:
    explicit PageBuilder(const Paper& paper);

    // Puts a character on the current page; nothing once the page limit is passed.
    void addCharacter(const PrintedCharacter& printed);
    // Puts a band of dots on the current page; nothing once the page limit is passed.
    void addBand(const PrintedBand& band);
    // Ends the current page: what follows goes on the next one.
    void ejectPage();
    // Marks the start of a line: a cancelled line loses what was printed after this.
    void markLineStart();
    // Removes what was printed on the current page since the last line start.
    void cancelLine();
    // The printout: every page up to the last one printed on or ejected, at least one.
    Document finish();

private:
    // The page being printed on, made (with blank pages before it) when first needed; null past the limit.
    Page* currentPage();

    Paper paper_;
    Document document_;
    int pageIndex_ = 0;
    std::size_t lineStartRuns_ = 0;
    std::size_t lineStartBands_ = 0;
    // Where the last run ends, so that a character right after it joins it.
    bool runOpen_ = false;
    Units runEnd_ = 0;
    Units runTop_ = 0;
    Units runCell_ = 0;
};

}  // namespace render
