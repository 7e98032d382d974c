#pragma once
// A heading fitted to its width: shrunk, or broken over more lines.

#include <string>

#include "card/card_text.h"

namespace card {

// A heading on the front that would shrink below this share of its size to
// stay on one line may take up to kMostHeadingLines lines instead.
constexpr double kLeastOneLineShare = 0.8;
constexpr int kMostHeadingLines = 2;

// How headings may be set.
enum class HeadingLines {
    one,        // on one line, shrunk as far as that takes
    twoAtMost,  // on two lines rather than far below their size
};

// A heading as set, and the size it was set at.
struct Heading {
    TextBox box;
    double size = 0;
};

// Sets text on one line at the largest size, from largest down in title
// steps, that fits width, else wrapped within width at the least title size.
// With twoAtMost, a heading that would have to shrink below
// kLeastOneLineShare of largest on one line takes up to two lines at the
// largest size they fit, when that is larger.
Heading fitHeading(const TypesetMemo& type, const std::string& text, bool bold, double largest, double width,
                   HeadingLines lines = HeadingLines::one);

}  // namespace card
