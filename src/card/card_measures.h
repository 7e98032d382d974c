#pragma once
// The card's margins, type sizes and spacings, in points.

#include <string>
#include <vector>

#include "card/card_text.h"
#include "card/geometry/card_geometry.h"

namespace card {

// Space kept free inside the card's trim, so that a cut a few millimetres
// off clips no letter, and inside every fold line.
constexpr double kTrimMargin = 9.0;   // 1/8 inch
constexpr double kFoldMargin = 4.5;   // 1/16 inch
// Track lines start at this size and shrink, all alike, in steps down to the least.
constexpr double kTrackSize = 8.0;
constexpr double kLeastTrackSize = 5.0;
constexpr double kTrackSizeStep = 0.25;
// Titles, the group and the spine start at their own sizes and shrink to this.
constexpr double kGroupSize = 16.0;
constexpr double kSideTitleSize = 9.0;
constexpr double kSpineSize = 10.0;
constexpr double kBackSize = 9.0;
constexpr double kLeastTitleSize = 5.0;
constexpr double kTitleSizeStep = 0.5;
// The gap between the side A and side B columns of a panel, in points.
constexpr double kColumnGap = 10.0;
// The two sides of a tape, as messages name them.
constexpr int kSides = 2;
constexpr const char* kSideNames[kSides] = {"A", "B"};

// A set piece of text at its place on the card, top-left, in points from
// the card's top-left corner.
struct PlacedText {
    TextBox box;
    double x = 0;
    double y = 0;
};

// A rectangle of the card, in points.
struct Area {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double bottom() const { return top + height; }
    double right() const { return left + width; }
};

// The part of panel that text may use: the panel less the trim margin at
// the card's edges and the fold margin at its folds.
Area inside(const document::CardShape& card, int panel);

// A type size as the card's messages write it: "6.5pt".
std::string pointSize(double size);
// A length in points as the card's messages write it, in inches to two places: "0.42in".
std::string inches(double points);

}  // namespace card
