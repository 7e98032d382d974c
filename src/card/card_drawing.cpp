#include "card/card_drawing.h"

#include <cairo.h>

#include <algorithm>
#include <optional>

#include "card/pdf_boxes.h"
#include "draw/document_surface.h"

namespace card {

namespace {

// Draws the sheet's marks of one kind: cut marks solid, fold marks dotted.
void drawMarks(cairo_t* context, const document::SheetLayout& sheet, document::MarkKind kind) {
    cairo_save(context);
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_set_line_width(context, document::kMarkThickness);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
    if (kind == document::MarkKind::fold) {
        const double dots[] = {document::kFoldDot, document::kFoldDot};
        cairo_set_dash(context, dots, 2, 0);
    }
    for (const document::Mark& mark : sheet.marks) {
        if (mark.kind != kind) continue;
        // Each mark is its own path, so that its dots start at the card's end of it.
        cairo_move_to(context, mark.line.from.x, mark.line.from.y);
        cairo_line_to(context, mark.line.to.x, mark.line.to.y);
        cairo_stroke(context);
    }
    cairo_restore(context);
}

// Draws a QR code as filled rectangles, one for each run of dark modules
// in a row, so that a vector document shows no seams between modules.
void drawQr(cairo_t* context, const PlacedQr& qr, const document::Point& corner) {
    const double left = corner.x + qr.x + kQrQuietModules * qr.module;
    const double top = corner.y + qr.y + kQrQuietModules * qr.module;
    for (int row = 0; row < qr.code.size; ++row) {
        for (int column = 0; column < qr.code.size;) {
            if (!qr.code.at(column, row)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < qr.code.size && qr.code.at(column, row)) ++column;
            cairo_rectangle(context, left + start * qr.module, top + row * qr.module, (column - start) * qr.module,
                            qr.module);
        }
    }
    cairo_fill(context);
}

// Text over a picture stands on a band of paper this opaque, this far
// around the text, so that it reads whatever the picture is.
constexpr double kBandOpacity = 0.85;
constexpr double kBandMargin = 2.0;

// The cover panel of shape, with the bleed on the sides that are the card's edge.
Area coverArea(const document::CardShape& shape, int panel) {
    Area area{-shape.bleed, shape.panelTop(panel), shape.width + 2 * shape.bleed, shape.panelHeight(panel)};
    if (panel == 0) {
        area.top -= shape.bleed;
        area.height += shape.bleed;
    }
    if (panel == shape.panelCount() - 1) area.height += shape.bleed;
    return area;
}

// Paints cover over area, scaled to cover it whole, centred, cut at its edges.
void drawCover(cairo_t* context, const CoverPicture& cover, const Area& area) {
    cairo_save(context);
    cairo_rectangle(context, area.left, area.top, area.width, area.height);
    cairo_clip(context);
    const double scale = std::max(area.width / cover.width(), area.height / cover.height());
    cairo_translate(context, area.left + (area.width - cover.width() * scale) / 2,
                    area.top + (area.height - cover.height() * scale) / 2);
    cairo_scale(context, scale, scale);
    cairo_set_source_surface(context, cover.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
    cairo_paint(context);
    cairo_restore(context);
}

bool within(const PlacedText& text, const Area& area) {
    const double middle = text.y + text.box.height / 2;
    return middle >= area.top && middle < area.bottom();
}

void drawCard(cairo_t* context, const CardLayout& card, const document::CardShape& shape, const CoverPicture* cover,
              const document::Point& corner) {
    const std::optional<int> coverPanel = shape.firstPanelOf(document::PanelRole::cover);
    if (cover != nullptr && coverPanel) {
        cairo_save(context);
        cairo_translate(context, corner.x, corner.y);
        const Area area = coverArea(shape, *coverPanel);
        drawCover(context, *cover, area);
        cairo_set_source_rgba(context, 1, 1, 1, kBandOpacity);
        for (const PlacedText& text : card.texts) {
            if (!within(text, area)) continue;
            cairo_rectangle(context, text.x - kBandMargin, text.y - kBandMargin, text.box.width + 2 * kBandMargin,
                            text.box.height + 2 * kBandMargin);
        }
        cairo_fill(context);
        cairo_restore(context);
    }
    cairo_set_source_rgb(context, 0, 0, 0);
    for (const PlacedText& text : card.texts) drawText(context, text.box, corner.x + text.x, corner.y + text.y);
    if (card.qr) drawQr(context, *card.qr, corner);
}

// Paints the paper white: a picture's pixels start out black.
void paintPaper(cairo_t* context) {
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
}

}  // namespace

int CardSheets::pageCount() const {
    if (sheet.slotsPerPage() == 0) return 0;
    return document::pagesNeeded(static_cast<int>(cards.size()), skipped, sheet.slotsPerPage());
}

std::expected<void, std::string> drawCardSheets(const CardSheets& sheets, document::OutputFormat format, double dpi, Sink& sink) {
    if (sheets.pageCount() == 0) return std::unexpected(std::string("cannot draw: there is no card to draw"));
    if (!draw::DocumentSurface::drawable(format)) {
        return std::unexpected(std::string("cannot draw a card as ") + document::formatName(format));
    }
    CardSheetDrawer drawer(sheets.sheet, sheets.skipped, format, dpi, sink);
    for (const CardLayout& card : sheets.cards) drawer.draw(card);
    return drawer.finish();
}

CardSheetDrawer::CardSheetDrawer(const document::SheetLayout& sheet, int skipped, document::OutputFormat format,
                                 double dpi, Sink& sink, const document::PrinterCorrection& correction)
    : sheet_(sheet),
      out_(sink),
      printBoxes_(format == document::OutputFormat::pdf && sheet.card.bleed > 0),
      skipped_(skipped),
      surface_(format, sheet.pageWidth, sheet.pageHeight, dpi, printBoxes_ ? static_cast<Sink&>(held_) : sink,
               correction),
      onePage_(format != document::OutputFormat::pdf) {}

void CardSheetDrawer::draw(const CardLayout& card, const CoverPicture* cover) {
    const document::CardPlace place = document::placeCard(cards_++, skipped_, sheet_.slotsPerPage());
    if (onePage_ && place.page > 0) return;
    while (page_ < place.page) {
        if (page_ >= 0) endPage();
        ++page_;
        if (surface_.raster()) paintPaper(surface_.context());
    }
    // Layouts are drawn in the typesetter's context they were measured in:
    // giving it this surface's options would set every one of them again.
    drawCard(surface_.context(), card, sheet_.card, cover, sheet_.slots[static_cast<std::size_t>(place.slot)]);
}

void CardSheetDrawer::endPage() {
    drawMarks(surface_.context(), sheet_, document::MarkKind::cut);
    drawMarks(surface_.context(), sheet_, document::MarkKind::fold);
    surface_.showPage();
}

std::expected<void, std::string> CardSheetDrawer::finish() {
    if (page_ < 0) return std::unexpected(std::string("cannot draw: there is no card to draw"));
    endPage();
    const std::expected<void, std::string> drawn = surface_.finish();
    if (!drawn || !printBoxes_) return drawn;
    const std::expected<std::string, std::string> boxed =
        withPrintBoxes(held_.bytes(), sheet_.trim, sheet_.bleedArea, sheet_.pageHeight);
    if (!boxed) return std::unexpected(boxed.error());
    out_.write(boxed->data(), boxed->size());
    return {};
}

}  // namespace card
