#pragma once
// The typeface a rendered document uses, chosen through fontconfig.

#include <functional>
#include <string>
#include <vector>

namespace draw {

// The typeface used when none is asked for: monospaced, and covering every
// character of the PC437 table.
constexpr const char* kDefaultFont = "DejaVu Sans Mono";

// The font family to draw with, and whether it is the one asked for.
struct FontChoice {
    std::string family;   // as fontconfig names it; empty when there is no font at all
    std::string warning;  // "font 'X' not found; using DejaVu Sans Mono"; empty when found;
                          // without a family, why there is none
};

// The family a font lookup gives for a name, and whether it is that name
// itself (a lookup always offers something, so the answer must be compared).
struct FontMatch {
    std::string family;  // empty when the lookup gave nothing
    bool exact = false;
};
// Looks a family name up.
using FontLookup = std::function<FontMatch(const std::string& name)>;

// The match for name among the family names of the font a lookup found, in
// the font's order: that name, compared ignoring case, when the font has it,
// else the font's first name (empty when it has none).
FontMatch matchAmong(const std::vector<std::string>& families, const std::string& name);
// Looks name up with fontconfig's best match; a name is taken literally,
// never parsed as a fontconfig pattern.
FontMatch matchFontconfigFamily(const std::string& name);

// Looks requested up with lookup. A family it does not have falls back to
// fallback with a warning; when that is missing too, to whatever the lookup
// offers for either, with a warning naming it. When it offers nothing at
// all, the family is empty: nothing could be drawn but boxes.
FontChoice chooseFont(const std::string& requested, const std::string& fallback, const FontLookup& lookup);
// As above, looked up with fontconfig.
FontChoice chooseFont(const std::string& requested, const std::string& fallback = kDefaultFont);

}  // namespace draw
