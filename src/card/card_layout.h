#pragma once

#include <optional>
#include <string>
#include <vector>

#include "card/card_measures.h"
#include "card/geometry/card_geometry.h"
#include "tape/tape.h"

namespace card {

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
