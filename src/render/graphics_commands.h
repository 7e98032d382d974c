#pragma once
// The ESC/P bit-image and raster graphics commands.

#include <string_view>

#include "render/printer_state.h"

namespace render {

// Obeys ESC letter parameters when it is a graphics command: the bit
// images of ESC K, L, Y, Z, *, ^ and the raster graphics of ESC ., each
// printed at the print position, and ESC ?, which gives K, L, Y and Z
// another density. Returns whether the letter is one of them; the
// parameters are whole, as commandLength counted them.
bool graphicsCommand(PrinterState& printer, char letter, std::string_view parameters);

}  // namespace render
