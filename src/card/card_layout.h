#pragma once
// One card laid out from one tape: every text, place and size drawn on it.

#include <optional>
#include <string>
#include <vector>

#include "card/card_measures.h"
#include "card/qr_code.h"
#include "card/geometry/card_geometry.h"
#include "tape/tape.h"

namespace card {

// A QR code at its place: its top-left corner in points from the card's,
// and the side of one module; the quiet modules lie inside the square.
struct PlacedQr {
    QrCode code;
    double x = 0;
    double y = 0;
    double module = 0;
};

// Everything drawn on one card.
struct CardLayout {
    std::optional<PlacedQr> qr;       // the tape's link, on the flap (or the last lists panel)
    std::vector<PlacedText> texts;
    std::vector<std::string> shrunk;  // what was set smaller than its size, such as "tracks 6.5pt"
    bool spineShortened = false;      // the spine's line lost its end even at the least size
    std::string runsOnTo;             // the last panel the lists run on to; empty when they fit the first
    int missingGlyphs = 0;            // characters no installed font has
    bool listsOver = false;           // laying out stopped at lists that do not fit
};

// A card laid out, or why the tape cannot be.
struct CardFit {
    std::optional<CardLayout> layout;
    std::string error;  // one line, such as "side A needs 0.42in more on the front even in 5pt type; --card=ucard fits it"
    bool listsOver = false;  // the track lists are what does not fit
};

// Lays tape out on card, each panel as its role says: the group and side
// titles over the two track lists on the cover (or the headline there and
// the lists on the lists panels, running on from one to the next), the
// group and title on the spine, the titles and side totals on the flap.
// Text that does not fit shrinks (tracks uniformly); when even the least
// sizes do not fit, no layout, and when it is the lists that do not fit,
// the error names the first card style that takes them.
CardFit layOutCard(const document::Tape& tape, const document::CardShape& card, const CardTypesetter& type);

}  // namespace card
