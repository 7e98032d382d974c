#pragma once
// One character's glyph looked up in a cairo font on its own.

#include <optional>

#include <cairo.h>

namespace draw {

// The glyph font draws for c, looked up on its own so that no shaping
// can replace it; nothing when the font gives none.
std::optional<unsigned long> glyphFor(cairo_scaled_font_t* font, char32_t c);

}  // namespace draw
