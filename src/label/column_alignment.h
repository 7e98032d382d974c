#pragma once
// The side-A column padded so that side B starts in its own column.

#include "label/label.h"
#include "label/string.h"

// Appends spaces to row until it is kColumnWidth characters long; a row that
// is already that long or longer still gains exactly one space (none when it
// already holds String::kMaxLength characters).
void padRow(String& row);

// Pads the label's side-A rows 1 to 39 with padRow, so side-B text starts in
// one column; the side-A title and every side-B row are left alone. Each call pads again.
void padSideAColumn(Label& label);
