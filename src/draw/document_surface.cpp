/*
 * Binds a cairo surface and context to one output format and passes the encoded bytes to the
 * caller's Sink through writeToSink. PDF and SVG surfaces stream to the sink from construction on,
 * while a PNG is drawn in memory and encoded only in finish. A PDF caller repeats setPageSize,
 * drawing and showPage for each page. The cairo objects live until finish or the destructor,
 * whichever comes first.
 */
#include "draw/document_surface.h"

#include <cmath>
#include <string>

#include <cairo-pdf.h>
#include <cairo-svg.h>

namespace draw {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr const char* kCreator = "cassfold-render";

cairo_status_t writeToSink(void* sink, const unsigned char* data, unsigned int length) {
    static_cast<Sink*>(sink)->write(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Keeps cairo's own description of a failure, when there is one.
Expected<void> check(cairo_status_t status) {
    if (status == CAIRO_STATUS_SUCCESS) return {};
    return Unexpected(std::string("cannot draw: ") + cairo_status_to_string(status));
}

}  // namespace

DocumentSurface::DocumentSurface(document::OutputFormat format, double width, double height, double dpi, Sink& out)
    : format_(format), out_(out) {
    switch (format) {
    case document::OutputFormat::pdf:
        surface_ = cairo_pdf_surface_create_for_stream(writeToSink, &out_, width, height);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, kCreator);
        break;
    case document::OutputFormat::svg:
        surface_ = cairo_svg_surface_create_for_stream(writeToSink, &out_, width, height);
        cairo_svg_surface_set_document_unit(surface_, CAIRO_SVG_UNIT_PT);
        break;
    case document::OutputFormat::png: {
        // Pixels per point: at 144 dpi the scale is 2, so a page 100 points wide becomes 200
        // pixels.
        const double scale = dpi / kPointsPerInch;
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(width * scale)),
                                              static_cast<int>(std::lround(height * scale)));
        context_ = cairo_create(surface_);
        cairo_scale(context_, scale, scale);
        // The context is already made and scaled; going on to the shared cairo_create below would
        // leak it and leave an unscaled one in its place.
        return;
    }
    case document::OutputFormat::escp:
    case document::OutputFormat::unknown:
        // cairo's own surface in error, so that drawing on it does nothing and finish fails.
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0);
        break;
    }
    context_ = cairo_create(surface_);
}

DocumentSurface::~DocumentSurface() {
    if (context_ != nullptr) cairo_destroy(context_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

bool DocumentSurface::drawable(document::OutputFormat format) {
    return format == document::OutputFormat::pdf || format == document::OutputFormat::svg ||
           format == document::OutputFormat::png;
}

void DocumentSurface::setPageSize(double width, double height) {
    // Cairo wants the size before anything is drawn on the page, so this belongs between showPage
    // and the next page's first drawing.
    if (format_ == document::OutputFormat::pdf) cairo_pdf_surface_set_size(surface_, width, height);
}

void DocumentSurface::showPage() {
    if (format_ == document::OutputFormat::pdf) cairo_show_page(context_);
}

Expected<void> DocumentSurface::finish() {
    // The null surface left by an earlier finish marks the document as done, so a second call gets
    // an error instead of using a freed surface.
    if (surface_ == nullptr) return Unexpected(std::string("cannot draw: the document is finished"));
    if (!drawable(format_)) return Unexpected(std::string("cannot draw the format ") + document::formatName(format_));
    cairo_destroy(context_);
    // Cleared so that the destructor does not release the context a second time.
    context_ = nullptr;
    Expected<void> result;
    if (raster()) {
        result = check(cairo_surface_status(surface_));
        if (result) result = check(cairo_surface_write_to_png_stream(surface_, writeToSink, &out_));
    } else {
        // Finishing writes out what cairo still holds back, so the status is read only afterwards,
        // to include failures of that last output.
        cairo_surface_finish(surface_);
        result = check(cairo_surface_status(surface_));
    }
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return result;
}

}  // namespace draw
