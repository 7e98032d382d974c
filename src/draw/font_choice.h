#pragma once

#include <string>

namespace draw {

// The typeface used when none is asked for: monospaced, and covering every
// character of the PC437 table.
constexpr const char* kDefaultFont = "DejaVu Sans Mono";

// The font family to draw with, and whether it is the one asked for.
struct FontChoice {
    std::string family;   // as fontconfig names it
    std::string warning;  // "font 'X' not found; using DejaVu Sans Mono"; empty when found
};

// Looks requested up with fontconfig. A family fontconfig does not have
// falls back to fallback with a warning; when that is missing too, to
// whatever fontconfig offers for it, with a warning naming it.
FontChoice chooseFont(const std::string& requested, const std::string& fallback = kDefaultFont);

}  // namespace draw
