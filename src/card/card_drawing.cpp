#include "card/card_drawing.h"

#include <cairo.h>

#include "draw/document_surface.h"

namespace card {

namespace {

void drawMarks(cairo_t* context, const document::SheetLayout& sheet) {
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_set_line_width(context, document::kMarkThickness);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
    for (const document::Mark& mark : sheet.marks) {
        cairo_move_to(context, mark.line.from.x, mark.line.from.y);
        cairo_line_to(context, mark.line.to.x, mark.line.to.y);
    }
    cairo_stroke(context);
}

void drawCard(cairo_t* context, const CardLayout& card, const document::Point& corner) {
    cairo_set_source_rgb(context, 0, 0, 0);
    for (const PlacedText& text : card.texts) drawText(context, text.box, corner.x + text.x, corner.y + text.y);
}

// Draws page number `page` (from 0): white paper when asked, its cards and the marks.
void drawPage(cairo_t* context, const CardSheets& sheets, int page, bool paper) {
    if (paper) {
        cairo_set_source_rgb(context, 1, 1, 1);
        cairo_paint(context);
    }
    // Layouts are drawn in the typesetter's context they were measured in:
    // giving it this surface's options would set every one of them again.
    const int perPage = sheets.sheet.slotsPerPage();
    for (std::size_t i = 0; i < sheets.cards.size(); ++i) {
        const document::CardPlace place = document::placeCard(static_cast<int>(i), sheets.skipped, perPage);
        if (place.page != page) continue;
        drawCard(context, sheets.cards[i], sheets.sheet.slots[static_cast<std::size_t>(place.slot)]);
    }
    drawMarks(context, sheets.sheet);
}

}  // namespace

int CardSheets::pageCount() const {
    if (sheet.slotsPerPage() == 0) return 0;
    return document::pagesNeeded(static_cast<int>(cards.size()), skipped, sheet.slotsPerPage());
}

Expected<void> drawCardSheets(const CardSheets& sheets, document::OutputFormat format, double dpi, Sink& out) {
    const int pages = sheets.pageCount();
    if (pages == 0) return Unexpected(std::string("cannot draw: there is no card to draw"));
    if (!draw::DocumentSurface::drawable(format)) {
        return Unexpected(std::string("cannot draw a card as ") + document::formatName(format));
    }
    draw::DocumentSurface surface(format, sheets.sheet.pageWidth, sheets.sheet.pageHeight, dpi, out);
    const int drawn = format == document::OutputFormat::pdf ? pages : 1;
    for (int page = 0; page < drawn; ++page) {
        drawPage(surface.context(), sheets, page, surface.raster());
        surface.showPage();
    }
    return surface.finish();
}

}  // namespace card
