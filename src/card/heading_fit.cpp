#include "card/heading_fit.h"

#include "card/card_measures.h"

namespace card {

namespace {

// How far past its width a set text may measure, for rounding.
constexpr double kWidthTolerance = 1e-6;

}  // namespace

Heading fitHeading(const TypesetMemo& type, const std::string& text, bool bold, double largest, double width,
                   HeadingLines lines) {
    Heading oneLine{{}, 0};
    for (double size = largest; size >= kLeastTitleSize && oneLine.size == 0; size -= kTitleSizeStep) {
        TextBox box = type.set(text, {size, bold});
        if (box.width <= width) oneLine = {box, size};
    }
    if (oneLine.size == 0) oneLine = {type.set(text, {kLeastTitleSize, bold, width}), kLeastTitleSize};
    // A run that wrapping cannot break (a cluster wider than the width) is
    // cut short instead: a heading never reaches past its column.
    if (oneLine.box.width > width + kWidthTolerance) {
        oneLine = {type.set(text, {kLeastTitleSize, bold, width, 0, true}), kLeastTitleSize};
    }
    if (lines == HeadingLines::one || oneLine.size >= largest * kLeastOneLineShare) return oneLine;
    for (double size = largest; size > oneLine.size; size -= kTitleSizeStep) {
        TextBox box = type.set(text, {size, bold, width});
        if (box.lines <= kMostHeadingLines && box.width <= width + kWidthTolerance) return {box, size};
    }
    return oneLine;
}

}  // namespace card
