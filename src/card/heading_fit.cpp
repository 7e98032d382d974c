/*
 * Tries sizes from the largest down, setting the text afresh at each, so the first that fits is
 * the largest that does; a size of 0 means none has fitted yet.
 */
#include "card/heading_fit.h"

#include "card/card_measures.h"

namespace card {

Heading fitHeading(const TypesetMemo& type, const std::string& text, bool bold, double largest, double width,
                   HeadingLines lines) {
    Heading oneLine{{}, 0};
    for (double size = largest; size >= kLeastTitleSize && oneLine.size == 0; size -= kTitleSizeStep) {
        TextBox box = type.set(text, {size, bold});
        if (box.width <= width) oneLine = {box, size};
    }
    if (oneLine.size == 0) oneLine = {type.set(text, {kLeastTitleSize, bold, width}), kLeastTitleSize};
    if (lines == HeadingLines::one || oneLine.size >= largest * kLeastOneLineShare) return oneLine;
    // Stops above the one-line size, since a second line is worth taking only for larger type.
    for (double size = largest; size > oneLine.size; size -= kTitleSizeStep) {
        TextBox box = type.set(text, {size, bold, width});
        if (box.lines <= kMostHeadingLines) return {box, size};
    }
    return oneLine;
}

}  // namespace card
