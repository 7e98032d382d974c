#pragma once

#include "label/label_sheet.h"
#include "output/sink.h"

// How printing the title block, or the whole label, went.
enum class PrintOutcome {
    printed,        // every byte was handed to the port
    titlesTooLong,  // the titles need more than the widest pitch holds; the rest was not sent
};

// Prints both titles of sheet (and the group name in double height, when
// there is one) at the pitch their length needs, justified copies of the
// stored titles; when they need more than the widest pitch holds, sends
// nothing and returns titlesTooLong. The sheet is never changed.
PrintOutcome printTitleBlock(const LabelSheet& sheet, Sink& port);
