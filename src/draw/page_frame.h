#pragma once
// The part of a page that is drawn, and the crop marks around it.

#include "render/page_model.h"

namespace draw {

// Space around the cut lines when a page is cropped: room for the marks.
constexpr double kCropMargin = 18.0;
// How far the cut lines stand outside the printed extent, so a cut keeps clear of the ink.
constexpr double kCutPadding = 3.0;
// Gap between a cut line's corner and its mark, and the mark's length.
constexpr double kMarkGap = 3.0;
constexpr double kMarkLength = 10.0;

static_assert(kMarkGap + kMarkLength < kCropMargin, "the marks fit inside the crop margin");

// The part of the paper a drawn page shows, in points.
struct PageFrame {
    double width = 0;     // size of the drawn page
    double height = 0;
    double left = 0;      // paper position shown at the drawn page's top left corner
    double top = 0;
    bool cutMarks = false;  // whether marks for the cut lines are drawn
    render::Extent cut;     // the rectangle to cut out, in paper positions; set with cutMarks
};

// The whole sheet, as tall as the page's form; or, when crop is set and something is printed, the
// printed extent plus the cut padding and crop margin, with cut marks.
PageFrame frameFor(const render::Page& page, const render::Document& document, bool crop);

}  // namespace draw
