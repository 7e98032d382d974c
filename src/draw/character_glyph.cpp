/*
 * Encodes one character as UTF-8, lets cairo map it through the scaled font and returns the index
 * of the first glyph.
 */
#include "draw/character_glyph.h"

#include <string>

#include "text/utf8.h"

namespace draw {

std::optional<unsigned long> glyphFor(cairo_scaled_font_t* font, char32_t c) {
    std::string utf8;
    appendUtf8(c, utf8);
    cairo_glyph_t* found = nullptr;
    int count = 0;
    std::optional<unsigned long> glyph;
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &found, &count,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count > 0) {
        glyph = found[0].index;
    }
    // cairo allocated this array because found went in null; freeing null is harmless too.
    cairo_glyph_free(found);
    return glyph;
}

}  // namespace draw
