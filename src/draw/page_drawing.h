#pragma once
// One rendered page drawn with cairo in the clean look.

#include <array>
#include <string>

#include <cairo.h>

#include "draw/page_frame.h"
#include "render/page_model.h"

namespace draw {

// The four faces of one family (upright, bold, italic, bold italic), each
// with the advance of its characters at a size of one point, which scales
// every character to its cell. A face is loaded when first asked for, so a
// document without bold or italic never opens those font files.
class FontFaces {
public:
    // Faces of family as cairo and fontconfig find them.
    explicit FontFaces(const std::string& family);
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // The face for bold and italic.
    cairo_font_face_t* face(bool bold, bool italic) const { return load(bold, italic).face; }
    // A character's advance at one point; 0 when the font gives none.
    double advance(bool bold, bool italic) const { return load(bold, italic).advance; }
    // The font options for drawing: no hinting of outlines or metrics, so
    // glyphs keep their exact scaled shapes and cells their exact widths.
    const cairo_font_options_t* options() const { return options_; }

private:
    struct Face {
        cairo_font_face_t* face = nullptr;
        double advance = 0;
    };

    // The face for bold and italic, loaded and measured on the first call.
    const Face& load(bool bold, bool italic) const;

    std::string family_;
    mutable std::array<Face, 4> faces_{};
    cairo_font_options_t* options_ = nullptr;
};

class DotFaces;

// What a page is drawn with: the outline faces, and for the dot look the
// dot faces made from them.
struct PageInks {
    const FontFaces& fonts;
    const DotFaces* dots = nullptr;   // null: the clean look, glyphs as outlines
    int pins = render::kNinePins;     // the head that printed the graphics, for the dot look
};

// A 1-bit image of band, a pixel per dot place, set where a dot is printed;
// null for a band without columns or rows, or when cairo has no memory.
cairo_surface_t* bandMask(const render::DotBand& band);

// Draws the frame's part of page on context: white paper when paper is set,
// every run glyph by glyph in its cells, the dots, and the cut marks; in
// the dot look when inks has dot faces.
void drawPage(cairo_t* context, const render::Page& page, const PageFrame& frame, const PageInks& inks, bool paper);

}  // namespace draw
