#pragma once
// Card text set with Pango over cairo: typefaces, measuring and drawing.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <cairo.h>
#include <pango/pango.h>

#include "draw/font_choice.h"

namespace card {

// Releases a GObject when its last owner goes.
struct GObjectRelease {
    void operator()(void* object) const;
};
// One piece of card text set by Pango, shared by the layout that measures
// it and the drawing that shows it.
using TextLayout = std::shared_ptr<PangoLayout>;

// How a piece of card text is set.
struct TextStyle {
    double size = 0;     // points
    bool bold = false;
    double width = 0;    // points to wrap within; 0 keeps it on one line
    double hanging = 0;  // points every line after the first is indented by
    bool ellipsize = false;  // with width: shorten one line with "…" instead of wrapping
    double leading = 0;      // lines this many font heights apart (0: the font's own spacing)
    bool centred = false;    // with width: every line centred in it
};

// A set piece of text and its size in points. The layout is set at
// kReferenceSize and drawn scaled by scale, which gives the size asked for.
struct TextBox {
    TextLayout layout;
    double scale = 1;   // the size asked for over kReferenceSize
    double width = 0;   // logical width
    double height = 0;  // logical height, every line
    int lines = 0;      // how many lines it took
    double baseline = 0;  // the first line's baseline, from the top
    bool shortened = false;  // an ellipsized line lost text
};

// The one size type is set at; every other size is this one scaled, so
// fontconfig sorts the fonts for each face once, not once per size tried.
constexpr double kReferenceSize = 10.0;

// Sets card text with Pango in one family, sized in the page's points, with
// fontconfig's fallback for characters the family lacks. Metrics are neither
// hinted nor rounded, so they scale exactly with the size and a measurement
// holds on every surface. Regular text is set in Pango's own font map, which
// keeps its fonts to the end of the process; bold text in a map of its own,
// so that the two faces can be made ready side by side.
class CardTypesetter {
public:
    // Uses family (as fontconfig names it) for every piece of text.
    explicit CardTypesetter(std::string family);
    ~CardTypesetter();
    CardTypesetter(const CardTypesetter&) = delete;
    CardTypesetter& operator=(const CardTypesetter&) = delete;

    // Looks requested up as Pango finds fonts (fallback when it is not
    // installed, as draw::chooseFont says) and sets all later text in the
    // family chosen. The lookup is the one the text set in it needs anyway,
    // so choosing costs fontconfig no match of its own. Meanwhile a thread
    // of its own makes requested's bold face ready (looked up, opened and
    // measured); without a thread to spare it is made ready when first used.
    draw::FontChoice chooseFamily(const std::string& requested, const std::string& fallback);
    // Sets text as style says. Bytes that are not UTF-8 show as U+FFFD.
    TextBox set(std::string_view text, const TextStyle& style) const;

private:
    // A font map and the context text is set in with it; a map is used by
    // one thread at a time.
    struct Face {
        PangoFontMap* fontMap;
        PangoContext* context;
    };

    // The family names of the font Pango sets regular text in family with.
    draw::FontMatch matchFamily(const std::string& family) const;

    std::string family_;
    Face regular_;
    Face bold_;
};

// Sets text as a CardTypesetter does, but each distinct layout only once:
// text set again at another size with the same wrapping at the reference
// size is the same layout scaled. Holds every layout it set until it goes.
class TypesetMemo {
public:
    // Sets through type, which must outlive the memo.
    explicit TypesetMemo(const CardTypesetter& type) : type_(type) {}

    // As CardTypesetter::set, with a layout set before when there is one.
    TextBox set(std::string_view text, const TextStyle& style) const;

private:
    // The text, bold, and the wrapping in Pango units at the reference size.
    using Key = std::tuple<std::string, bool, int, int, bool, double, bool>;
    const CardTypesetter& type_;
    mutable std::map<Key, TextBox> boxes_;
};

// How many characters of box no installed font has (drawn as boxes).
int missingGlyphs(const TextBox& box);
// Draws box on context with its top-left corner at (x, y), at its size.
void drawText(cairo_t* context, const TextBox& box, double x, double y);

// The baseline of the first line of every paragraph (a line of the text
// given to set) of box, in points from its top, in order.
std::vector<double> paragraphBaselines(const TextBox& box);

}  // namespace card
