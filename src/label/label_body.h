#pragma once
// The label's printer bytes: title block, column header and both sides' rows.

#include "label/label.h"
#include "label/title_block.h"
#include "output/sink.h"

// Prints the whole label: reset, title block, column header and
// rule, at least 24 body lines of side A beside side B, closing reset. When
// the title block refuses too-long titles, stops right after the opening
// commands and returns titlesTooLong. The label is never changed, so printing
// it twice sends the same bytes twice.
PrintOutcome printLabel(const Label& label, Sink& sink);
