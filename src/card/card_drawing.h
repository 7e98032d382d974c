#pragma once

#include <string>
#include <vector>

#include "document/card_sheet.h"
#include "card/card_layout.h"
#include "output/sink.h"
#include "text/expected.h"
#include "document/output_format.h"

namespace card {

// What to draw: laid-out cards placed one after another into the slots of
// sheet, the first `skipped` slots of the first page left empty.
struct CardSheets {
    document::SheetLayout sheet;
    int skipped = 0;
    std::vector<CardLayout> cards;
    // The pages these cards take.
    int pageCount() const;
};

// Draws the pages of sheets in format into out: a PDF of every page (type
// as text, fonts embedded), or an SVG or a PNG at dpi of the first. Every
// page gets the sheet's cut and fold marks. A failure says why, as one
// line; out is not finished either way.
Expected<void> drawCardSheets(const CardSheets& sheets, document::OutputFormat format, double dpi, Sink& out);

}  // namespace card
