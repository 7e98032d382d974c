#pragma once
// Character widths in proportional mode.

#include <cstdint>

#include "render/page_builder.h"

namespace render {

// The width of the character at code (20h-7Eh) in proportional mode (ESC p 1),
// from the printer's proportional width table in 1/120 inch; every other
// code is as wide as a pica cell, 12/120 inch.
Units proportionalWidth(std::uint8_t code);

}  // namespace render
