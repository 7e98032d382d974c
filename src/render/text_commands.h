#pragma once
// The ESC/P commands of characters and their line: pitch, effects, scripts.

#include <string_view>

#include "render/printer_state.h"

namespace render {

// Obeys ESC letter parameters when it is a command of the characters and
// their line: pitch, widths, effects, scripts, proportional spacing,
// character tables and national characters, margins, tab stops and the
// moves across. Returns whether the letter is one of them; the parameters
// are whole, as commandLength counted them.
bool textCommand(PrinterState& printer, char letter, std::string_view parameters);

}  // namespace render
