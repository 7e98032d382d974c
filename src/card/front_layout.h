#pragma once
// The card's front laid out: titles, group and track lists, shrunk to fit.

// The track lists with their headings, over one panel or running on to the next.

#include <string>
#include <string_view>
#include <vector>

#include "card/card_measures.h"
#include "card/card_text.h"
#include "card/geometry/card_geometry.h"
#include "tape/tape.h"

namespace card {

// The lists laid out: their texts and what shrank, or why the tape does not fit.
struct Front {
    std::string error;  // one line, such as "side A needs 0.42in more on the front even in 5pt type"
    std::vector<double> over;         // with an error: by how much each side is over, in points
    std::vector<PlacedText> texts;
    std::vector<std::string> shrunk;  // such as "tracks 6.5pt"
    double trackSize = 0;             // the size both track lists are set at
    int panelsUsed = 0;               // how many of the panels the lists took
    bool wrappedHeading = false;      // a heading took more than one line
    bool farShrunkHeading = false;    // a heading shrank below kLeastOneLineShare of its size
};

// One panel the lists may take: the area text may use and its name in messages.
struct ListsPanel {
    Area area;
    std::string_view name;
};

// Lays out tape's lists over panels: in the first, the group (withGroup)
// centred over the side titles, then the two track lists side by side at
// the largest size, the same for both, at which they fit. Lists that do
// not fit the first panel even at the least size run on, each in its
// column, through the further panels, at the largest size at which they
// fit there. A heading far too long for one line at its size takes a
// second line instead, as long as that costs the track lists nothing: they
// must still fit, at no smaller a size. When they do not fit even at the
// least size, the error says by how much each side is over.
Front layOutLists(const document::Tape& tape, const std::vector<ListsPanel>& panels, bool withGroup,
                  const TypesetMemo& type);

// Lays out a cover without the lists in area: the group as the headline
// over the two side titles, centred on the panel; the titles are the
// headline when there is no group.
Front layOutCover(const document::Tape& tape, const Area& area, const TypesetMemo& type);

}  // namespace card
