#pragma once
// The ESC ( commands: units, page length, margins and positions.

#include <string_view>

#include "render/printer_state.h"

namespace render {

// Obeys ESC ( c nL nH data, given as its parameters (c onwards, whole, as
// commandLength counted them): the unit (U), the page length (C) and
// format (c), absolute and relative vertical moves (V, v), data printed as
// characters (^) and code pages assigned to the character tables (t). A
// command of another letter, or with a data length the printer does not
// take for it, changes nothing.
void extendedCommand(PrinterState& printer, std::string_view parameters);

}  // namespace render
