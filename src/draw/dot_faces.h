#pragma once
// Dot patterns of characters sampled from a font's outlines, for the dot look.

#include <map>

#include <cairo.h>

#include "draw/dot_grid.h"
#include "draw/page_drawing.h"

namespace draw {

// How much of each sample of grid the outline of c covers, drawn from the
// upright or italic face of outlines as wide as a single-width cell of
// cellWidth (double width included) and grid.glyphSize tall, its baseline
// between grid.rowsAbove and grid.rowsBelow. A character the faces lack
// covers what their missing-character glyph covers; an empty grid covers nothing.
Coverage sampleCharacter(char32_t c, const DotGrid& grid, const DotMode& mode, const FontFaces& outlines);

// The dot-matrix faces: a cairo user font per print mode, whose glyph for
// a Unicode character (the glyph index is the character) is the
// character's outline sampled on the mode's dot grid and drawn as round
// dots, at one point to the font unit, from the cell's left edge on the
// baseline. A glyph is sampled the first time cairo draws it in a font and
// kept by cairo after that; a face is made when first asked for.
class DotFaces {
public:
    // Faces sampling the shapes of outlines, which must outlive every
    // drawing with these faces.
    explicit DotFaces(const FontFaces& outlines);
    ~DotFaces();
    DotFaces(const DotFaces&) = delete;
    DotFaces& operator=(const DotFaces&) = delete;

    // The face for mode.
    cairo_font_face_t* face(const DotMode& mode) const;
    // The face for graphics of the head with pins, at one point to the font
    // unit: glyph n (0 to 255) is the column byte n, its top dot in the
    // highest bit, as round dots rowPitch apart down from the glyph's origin
    // (the first centred half a pitch below it, all centred on it across);
    // every glyph advances by columnPitch. A band of graphics is then drawn
    // as text is, a glyph per column byte.
    cairo_font_face_t* columnFace(int pins, double rowPitch, double columnPitch) const;

private:
    struct ColumnKey {
        int pins = 0;
        double rowPitch = 0;
        double columnPitch = 0;
        auto operator<=>(const ColumnKey&) const = default;
    };

    const FontFaces& outlines_;
    mutable std::map<DotMode, cairo_font_face_t*> faces_;
    mutable std::map<ColumnKey, cairo_font_face_t*> columnFaces_;
};

}  // namespace draw
