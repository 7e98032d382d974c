#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/card_geometry.h"
#include "document/tape.h"
#include "card/card_text.h"

namespace card {

// Space kept free inside every panel edge, fold lines included.
constexpr double kInnerMargin = 4.5;  // 1/16 inch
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

// A set piece of text at its place on the card, top-left, in points from
// the card's top-left corner.
struct PlacedText {
    TextBox box;
    double x = 0;
    double y = 0;
};

// Everything drawn on one card.
struct CardLayout {
    std::vector<PlacedText> texts;
    std::vector<std::string> shrunk;  // what was set smaller than its size, such as "tracks 6.5pt"
    bool spineShortened = false;      // the spine's line lost its end even at the least size
    int missingGlyphs = 0;            // characters no installed font has
};

// A card laid out, or why the tape cannot be.
struct CardFit {
    std::optional<CardLayout> layout;
    std::string error;  // one line, such as "side A is 0.42in too long for the front even in 5pt type"
};

// Lays tape out on card: the group and side titles over the two track
// lists on the front, one line of group and titles on the spine, the
// titles and side totals on the back flap. Text that does not fit shrinks
// (tracks uniformly); when even the least sizes do not fit, no layout.
CardFit layOutCard(const document::Tape& tape, const document::CardShape& card, const CardTypesetter& type);

}  // namespace card
