#pragma once
// The ESC/P commands that move the paper.

#include <string_view>

#include "render/printer_state.h"

namespace render {

// Obeys ESC letter parameters when it is a command of the paper's
// movement: line spacings, feeds forward and back, the form length, the
// skip over the perforation, vertical tabs, tab increments and skips.
// Returns whether the letter is one of them; the parameters are whole, as
// commandLength counted them.
bool paperCommand(PrinterState& printer, char letter, std::string_view parameters);

}  // namespace render
