/*
 * Picks the part of the paper a drawn page shows: the whole sheet from its origin, or a box grown
 * outward in two steps from the printed extent.
 */
#include "draw/page_frame.h"

namespace draw {

PageFrame frameFor(const render::Page& page, const render::Document& document, bool crop) {
    PageFrame frame;
    if (!crop || page.extent.empty) {
        frame.width = document.width;
        frame.height = page.height > 0 ? page.height : document.height;
        return frame;
    }
    const render::Extent& printed = page.extent;
    frame.cut.add(printed.left - kCutPadding, printed.top - kCutPadding, printed.right + kCutPadding,
                  printed.bottom + kCutPadding);
    frame.cutMarks = true;
    // Ink starting at 100 points puts the cut line at 97 and the drawn page's edge at 79.
    frame.left = frame.cut.left - kCropMargin;
    frame.top = frame.cut.top - kCropMargin;
    frame.width = frame.cut.right - frame.cut.left + 2 * kCropMargin;
    frame.height = frame.cut.bottom - frame.cut.top + 2 * kCropMargin;
    return frame;
}

}  // namespace draw
