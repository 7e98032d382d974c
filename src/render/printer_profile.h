#pragma once
// The two kinds of printer the virtual printer can be: 9-pin and 24-pin.

#include "render/page_builder.h"
#include "render/page_model.h"

namespace render {

// The two kinds of Epson printer the virtual printer can be: a 9-pin ESC/P
// printer (an FX-80 and its successors) or a 24-pin ESC/P 2 printer (an LQ).
enum class Pins { nine, twentyFour };

// Everything the two printers do differently, in one place; the rest of the
// interpreter reads these values instead of asking which printer it is.
struct PrinterProfile {
    Pins pins = Pins::nine;
    int headPins = kNinePins;       // dots in one column of the head
    Units spacingStep = 0;          // the unit of ESC 3 n, ESC J n and ESC j n
    Units spacingA = 0;             // the unit of ESC A n
    int eightDotVerticalDpi = 0;    // rows per inch of 8-dot graphics (ESC K, ESC * 0-7)
    bool definedUnit = false;       // ESC ( U sets the unit of ESC $, ESC \ and ESC ( C c V v
    bool rasterGraphics = false;    // ESC . draws raster graphics
    bool attributeCharacters = false;  // ESC & defines characters as one attribute byte and 11 columns
    bool fastTripleDensity = false;  // ESC * 40 prints at high speed: no two neighbouring dots of a row
    bool deselectable = false;       // DC3 deselects the printer until DC1, DEL deletes the last character
    PaperFeed paper = PaperFeed::continuous;  // the feed when none is asked for
};

// The profile of a printer with the given head.
const PrinterProfile& profileFor(Pins pins);

// Dot columns per inch of a character at the pitch of cell (a cell width in
// units, double width left out), as the head of profile prints it in draft
// or letter quality.
double characterDensity(const PrinterProfile& profile, Units cell, bool letterQuality);

}  // namespace render
