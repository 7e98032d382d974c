#include "draw/document_drawing.h"

#include <cmath>

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include "draw/page_drawing.h"
#include "draw/page_frame.h"

namespace draw {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr const char* kCreator = "cassfold-render";

cairo_status_t writeToOutput(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<OutputFile*>(closure)->write(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Keeps cairo's own description of a failure, when there is one.
DrawResult check(cairo_status_t status, std::string& error) {
    if (status == CAIRO_STATUS_SUCCESS) return DrawResult::drawn;
    error = std::string("cannot draw: ") + cairo_status_to_string(status);
    return DrawResult::failed;
}

DrawResult drawPdf(const render::Document& document, const DrawSettings& settings, const FontFaces& fonts,
                   OutputFile& out, std::string& error) {
    const PageFrame first = frameFor(document.pages.front(), document, settings.crop);
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(writeToOutput, &out, first.width, first.height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, kCreator);
    cairo_t* context = cairo_create(surface);
    for (const render::Page& page : document.pages) {
        const PageFrame frame = frameFor(page, document, settings.crop);
        cairo_pdf_surface_set_size(surface, frame.width, frame.height);
        drawPage(context, page, frame, fonts, false);
        cairo_show_page(context);
    }
    cairo_destroy(context);
    cairo_surface_finish(surface);
    const DrawResult result = check(cairo_surface_status(surface), error);
    cairo_surface_destroy(surface);
    return result;
}

DrawResult drawSvg(const render::Page& page, const PageFrame& frame, const FontFaces& fonts, OutputFile& out,
                   std::string& error) {
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(writeToOutput, &out, frame.width, frame.height);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
    cairo_t* context = cairo_create(surface);
    drawPage(context, page, frame, fonts, false);
    cairo_destroy(context);
    cairo_surface_finish(surface);
    const DrawResult result = check(cairo_surface_status(surface), error);
    cairo_surface_destroy(surface);
    return result;
}

DrawResult drawPng(const render::Page& page, const PageFrame& frame, double dpi, const FontFaces& fonts,
                   OutputFile& out, std::string& error) {
    const double scale = dpi / kPointsPerInch;
    const int width = static_cast<int>(std::lround(frame.width * scale));
    const int height = static_cast<int>(std::lround(frame.height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* context = cairo_create(surface);
    cairo_scale(context, scale, scale);
    drawPage(context, page, frame, fonts, true);
    cairo_destroy(context);
    DrawResult result = check(cairo_surface_status(surface), error);
    if (result == DrawResult::drawn) result = check(cairo_surface_write_to_png_stream(surface, writeToOutput, &out), error);
    cairo_surface_destroy(surface);
    return result;
}

}  // namespace

DrawResult drawDocument(const render::Document& document, const DrawSettings& settings, OutputFile& out,
                        std::string& error) {
    if (document.pages.empty()) {
        error = "cannot draw: the document has no pages";
        return DrawResult::failed;
    }
    const FontFaces fonts(settings.family);
    const render::Page& first = document.pages.front();
    switch (settings.format) {
    case document::OutputFormat::pdf: return drawPdf(document, settings, fonts, out, error);
    case document::OutputFormat::svg: return drawSvg(first, frameFor(first, document, settings.crop), fonts, out, error);
    case document::OutputFormat::png:
        return drawPng(first, frameFor(first, document, settings.crop), settings.dpi, fonts, out, error);
    case document::OutputFormat::escp:
    case document::OutputFormat::unknown: break;
    }
    error = std::string("cannot draw the format ") + document::formatName(settings.format);
    return DrawResult::failed;
}

}  // namespace draw
