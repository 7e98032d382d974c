#pragma once
// The label's title block: both titles and the group, at the pitch they need.

#include "label/label.h"
#include "output/sink.h"

// How printing the title block, or the whole label, went.
enum class PrintOutcome {
    printed,        // every byte was handed to the sink
    titlesTooLong,  // the titles need more than the widest pitch holds; the rest was not sent
};

// The room the titles of a label need and have, in characters, as the title
// block counts them: stored lengths, surrounding spaces included.
struct TitleRoom {
    int longerTitle = 0;  // the longer of the two titles
    int fit = 0;          // the most a title may have: the widest pitch's line, less the group name beside title B
    bool beside = false;  // a group name shares the line
};

// The room of the label's titles; they fit when longerTitle <= fit.
TitleRoom titleRoom(const Label& label);

// Prints both titles of the label (and the group name in double height, when
// there is one) at the pitch their length needs, justified copies of the
// stored titles; when they need more than the widest pitch holds, sends
// nothing and returns titlesTooLong. The label is never changed.
PrintOutcome printTitleBlock(const Label& label, Sink& sink);
