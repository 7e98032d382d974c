#include "draw/document_drawing.h"

#include <cmath>

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include "draw/dot_faces.h"
#include "draw/dot_look.h"
#include "draw/page_drawing.h"
#include "draw/page_frame.h"

namespace draw {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr const char* kCreator = "cassfold-render";

cairo_status_t writeToOutput(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<Sink*>(closure)->write(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Keeps cairo's own description of a failure, when there is one.
Expected<void> check(cairo_status_t status) {
    if (status == CAIRO_STATUS_SUCCESS) return {};
    return Unexpected(std::string("cannot draw: ") + cairo_status_to_string(status));
}

Expected<void> drawPdf(const render::Document& document, const DrawSettings& settings, const PageInks& inks,
                   Sink& out) {
    const PageFrame first = frameFor(document.pages.front(), document, settings.crop);
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(writeToOutput, &out, first.width, first.height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, kCreator);
    cairo_t* context = cairo_create(surface);
    for (const render::Page& page : document.pages) {
        const PageFrame frame = frameFor(page, document, settings.crop);
        cairo_pdf_surface_set_size(surface, frame.width, frame.height);
        drawPage(context, page, frame, inks, false);
        cairo_show_page(context);
    }
    cairo_destroy(context);
    cairo_surface_finish(surface);
    const Expected<void> result = check(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return result;
}

Expected<void> drawSvg(const render::Page& page, const PageFrame& frame, const PageInks& inks, Sink& out) {
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(writeToOutput, &out, frame.width, frame.height);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
    cairo_t* context = cairo_create(surface);
    drawPage(context, page, frame, inks, false);
    cairo_destroy(context);
    cairo_surface_finish(surface);
    const Expected<void> result = check(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return result;
}

Expected<void> drawPng(const render::Page& page, const PageFrame& frame, double dpi, const PageInks& inks,
                   Sink& out) {
    const double scale = dpi / kPointsPerInch;
    const int width = static_cast<int>(std::lround(frame.width * scale));
    const int height = static_cast<int>(std::lround(frame.height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* context = cairo_create(surface);
    cairo_scale(context, scale, scale);
    drawPage(context, page, frame, inks, true);
    cairo_destroy(context);
    Expected<void> result = check(cairo_surface_status(surface));
    if (result) result = check(cairo_surface_write_to_png_stream(surface, writeToOutput, &out));
    cairo_surface_destroy(surface);
    return result;
}

}  // namespace

Expected<void> drawDocument(const render::Document& document, const DrawSettings& settings, Sink& out) {
    if (document.pages.empty()) return Unexpected("cannot draw: the document has no pages");
    const FontFaces fonts(settings.family);
    const DotFaces dots(fonts);
    const bool dotLook = settings.look == document::Look::dots;
    const PageInks inks{fonts, dotLook ? &dots : nullptr, dotLook ? pinsOf(document) : render::kNinePins};
    const render::Page& first = document.pages.front();
    switch (settings.format) {
    case document::OutputFormat::pdf: return drawPdf(document, settings, inks, out);
    case document::OutputFormat::svg: return drawSvg(first, frameFor(first, document, settings.crop), inks, out);
    case document::OutputFormat::png:
        return drawPng(first, frameFor(first, document, settings.crop), settings.dpi, inks, out);
    case document::OutputFormat::escp:
    case document::OutputFormat::unknown: break;
    }
    return Unexpected(std::string("cannot draw the format ") + document::formatName(settings.format));
}

}  // namespace draw
