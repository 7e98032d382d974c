/*
 * Draws laid-out cards and their cutting and folding marks with cairo and streams the result to a
 * Sink. drawCardSheets picks a surface for the format, draws page by page in points, then finishes
 * the surface and reports its status. PDF gets every page, SVG and PNG just the first. Card
 * positions come from placeCard, so page count and placement both depend on the same skipped count
 * and slots per page.
 */
#include "draw/card_drawing.h"

#include <cmath>

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>

namespace draw {

namespace {

constexpr const char* kCreator = "cassfold-render";

// The closure is the Sink passed when the surface was made or the PNG written; cairo calls this
// with successive pieces of output, so the Sink must live until drawing ends.
cairo_status_t writeToOutput(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<Sink*>(closure)->write(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

Expected<void> check(cairo_status_t status) {
    if (status == CAIRO_STATUS_SUCCESS) return {};
    return Unexpected(std::string("cannot draw: ") + cairo_status_to_string(status));
}

void drawMarks(cairo_t* context, const document::SheetLayout& sheet) {
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_set_line_width(context, document::kMarkThickness);
    // Butt caps end each mark exactly at its endpoints; other caps would lengthen it towards the
    // card.
    cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
    for (const document::Mark& mark : sheet.marks) {
        cairo_move_to(context, mark.line.from.x, mark.line.from.y);
        cairo_line_to(context, mark.line.to.x, mark.line.to.y);
    }
    // One stroke draws all the marks, since each move_to starts a separate piece of the same path.
    cairo_stroke(context);
}

void drawCard(cairo_t* context, const CardLayout& card, const document::Point& corner) {
    cairo_set_source_rgb(context, 0, 0, 0);
    for (const PlacedText& text : card.texts) drawText(context, text.box, corner.x + text.x, corner.y + text.y);
}

// Draws page number `page` (from 0): white paper when asked, its cards and the marks.
void drawPage(cairo_t* context, const CardSheets& sheets, int page, bool paper) {
    // An RGB24 image starts out black, so without this white fill the black text and marks would
    // not show.
    if (paper) {
        cairo_set_source_rgb(context, 1, 1, 1);
        cairo_paint(context);
    }
    // Layouts are drawn in the typesetter's context they were measured in:
    // giving it this surface's options would set every one of them again.
    const int perPage = sheets.sheet.slotsPerPage();
    // Every page goes through all the cards and keeps its own. With 8 slots and 3 skipped, card 4
    // takes the last slot of page 0 and card 5 the first slot of page 1.
    for (std::size_t i = 0; i < sheets.cards.size(); ++i) {
        const document::CardPlace place = document::placeCard(static_cast<int>(i), sheets.skipped, perPage);
        if (place.page != page) continue;
        drawCard(context, sheets.cards[i], sheets.sheet.slots[static_cast<std::size_t>(place.slot)]);
    }
    drawMarks(context, sheets.sheet);
}

}  // namespace

int CardSheets::pageCount() const {
    // A card too large for the sheet leaves no slots, and pagesNeeded must not be asked with zero;
    // drawCardSheets turns this 0 into an error.
    if (sheet.slotsPerPage() == 0) return 0;
    return document::pagesNeeded(static_cast<int>(cards.size()), skipped, sheet.slotsPerPage());
}

Expected<void> drawCardSheets(const CardSheets& sheets, document::OutputFormat format, double dpi, Sink& out) {
    const int pages = sheets.pageCount();
    if (pages == 0) return Unexpected(std::string("cannot draw: there is no card to draw"));
    const double width = sheets.sheet.pageWidth;
    const double height = sheets.sheet.pageHeight;
    cairo_surface_t* surface = nullptr;
    switch (format) {
    case document::OutputFormat::pdf:
        surface = cairo_pdf_surface_create_for_stream(writeToOutput, &out, width, height);
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, kCreator);
        break;
    case document::OutputFormat::svg:
        surface = cairo_svg_surface_create_for_stream(writeToOutput, &out, width, height);
        cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
        break;
    case document::OutputFormat::png:
        // Points become pixels at 72 points to the inch: a width of 612 at 300 dpi gives 2550
        // pixels.
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(width * dpi / 72.0)),
                                             static_cast<int>(std::lround(height * dpi / 72.0)));
        break;
    case document::OutputFormat::escp:
    case document::OutputFormat::unknown:
        return Unexpected(std::string("cannot draw a card as ") + document::formatName(format));
    }
    // No null check is needed: cairo returns an object carrying the error when creation fails, and
    // the surface status is read at the end.
    cairo_t* context = cairo_create(surface);
    const bool raster = format == document::OutputFormat::png;
    // Scaling lets the drawing code use points for images too.
    if (raster) cairo_scale(context, dpi / 72.0, dpi / 72.0);
    const int drawn = format == document::OutputFormat::pdf ? pages : 1;
    for (int page = 0; page < drawn; ++page) {
        drawPage(context, sheets, page, raster);
        if (format == document::OutputFormat::pdf) cairo_show_page(context);
    }
    cairo_destroy(context);
    Expected<void> result;
    if (raster) {
        result = check(cairo_surface_status(surface));
        if (result) result = check(cairo_surface_write_to_png_stream(surface, writeToOutput, &out));
    } else {
        // Finishing writes out what the PDF or SVG still holds, so the status is read only
        // afterwards.
        cairo_surface_finish(surface);
        result = check(cairo_surface_status(surface));
    }
    cairo_surface_destroy(surface);
    return result;
}

}  // namespace draw
