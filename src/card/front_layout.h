#pragma once

#include <string>
#include <vector>

#include "card/card_measures.h"
#include "card/card_text.h"
#include "card/geometry/card_geometry.h"
#include "tape/tape.h"

namespace card {

// The front laid out: its texts and what shrank, or why the tape does not fit.
struct Front {
    std::string error;  // one line, such as "side A is 0.42in too long for the front even in 5pt type"
    std::vector<PlacedText> texts;
    std::vector<std::string> shrunk;  // such as "tracks 6.5pt"
    double trackSize = 0;             // the size both track lists are set at
    bool wrappedHeading = false;      // a heading took more than one line
    bool farShrunkHeading = false;    // a heading shrank below kLeastOneLineShare of its size
};

// Lays out card's front for tape: the group centred over the side titles,
// then the two track lists side by side at the largest size, the same for
// both, at which they fit. A heading far too long for one line at its size
// takes a second line instead, as long as that costs the track lists
// nothing: they must still fit, at no smaller a size. When they do not fit
// even at the least size, the error says by how much each side is over; a
// side of more tracks than could ever fit is refused before anything is set.
Front layOutFront(const document::Tape& tape, const document::CardShape& card, const TypesetMemo& type);

}  // namespace card
