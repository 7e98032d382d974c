#pragma once
// The dot-matrix look: characters and graphics drawn as round dots.

#include <cairo.h>

#include "draw/dot_faces.h"
#include "draw/dot_grid.h"
#include "render/page_model.h"

// The dot-matrix look: what a printer's head strikes through the ribbon,
// every character and every dot of graphics a round dot at the head's pitches.

namespace draw {

// The pins of the head that printed document: its runs say; a document
// of graphics alone was printed by a 24-pin head when a band's rows are not
// 1/72 in apart, the only row pitch of 9-pin graphics.
int pinsOf(const render::Document& document);

// Draws run's characters on context as dots, each in its own cell, with
// the underline as a row of dots on the characters' lowest pin. The text
// stays text: a PDF's characters can be searched and copied.
void drawDotRun(cairo_t* context, const render::TextRun& run, const DotFaces& faces);

// Draws band's dots on context as round dots of the head with pins, each
// centred in its place on the band's grid: a glyph of the faces' column
// face for each column byte that holds a dot, so that any pattern costs
// what text of as many characters costs.
void drawDotBand(cairo_t* context, const render::DotBand& band, int pins, const DotFaces& faces);

}  // namespace draw
