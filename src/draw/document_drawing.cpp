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

DocumentDrawer::DocumentDrawer(const render::Paper& paper, const DrawSettings& settings, Sink& out)
    : settings_(settings), out_(out), fonts_(settings.family), dots_(fonts_) {
    paper_.width = paper.width;
    paper_.height = paper.length;
}

DocumentDrawer::~DocumentDrawer() {
    if (context_ != nullptr) cairo_destroy(context_);
    if (pdf_ != nullptr) cairo_surface_destroy(pdf_);
}

PageInks DocumentDrawer::inks(const render::Page& page) {
    if (settings_.look != document::Look::dots) return PageInks{fonts_, nullptr, render::kNinePins};
    // The first page with text names the head for the whole document; until then each page's graphics say.
    if (!pinsKnown_) {
        render::Document alone = paper_;
        alone.pages.push_back(page);
        pins_ = pinsOf(alone);
        pinsKnown_ = !page.runs.empty();
    }
    return PageInks{fonts_, &dots_, pins_};
}

void DocumentDrawer::takePage(const render::Page& page) {
    ++pages_;
    const PageFrame frame = frameFor(page, paper_, settings_.crop);
    switch (settings_.format) {
    case document::OutputFormat::pdf:
        if (pdf_ == nullptr) {
            pdf_ = cairo_pdf_surface_create_for_stream(writeToOutput, &out_, frame.width, frame.height);
            cairo_pdf_surface_set_metadata(pdf_, CAIRO_PDF_METADATA_CREATOR, kCreator);
            context_ = cairo_create(pdf_);
        }
        cairo_pdf_surface_set_size(pdf_, frame.width, frame.height);
        drawPage(context_, page, frame, inks(page), false);
        cairo_show_page(context_);
        break;
    case document::OutputFormat::svg:
        if (pages_ == 1) drawn_ = drawSvg(page, frame, inks(page), out_);
        break;
    case document::OutputFormat::png:
        if (pages_ == 1) drawn_ = drawPng(page, frame, settings_.dpi, inks(page), out_);
        break;
    case document::OutputFormat::escp:
    case document::OutputFormat::unknown: break;
    }
}

Expected<void> DocumentDrawer::finish() {
    if (pages_ == 0) return Unexpected("cannot draw: the document has no pages");
    switch (settings_.format) {
    case document::OutputFormat::pdf: {
        cairo_destroy(context_);
        context_ = nullptr;
        cairo_surface_finish(pdf_);
        const Expected<void> result = check(cairo_surface_status(pdf_));
        cairo_surface_destroy(pdf_);
        pdf_ = nullptr;
        return result;
    }
    case document::OutputFormat::svg:
    case document::OutputFormat::png: return drawn_;
    case document::OutputFormat::escp:
    case document::OutputFormat::unknown: break;
    }
    return Unexpected(std::string("cannot draw the format ") + document::formatName(settings_.format));
}

Expected<void> drawDocument(const render::Document& document, const DrawSettings& settings, Sink& out) {
    render::Paper paper;
    paper.width = document.width;
    paper.length = document.height;
    DocumentDrawer drawer(paper, settings, out);
    for (const render::Page& page : document.pages) drawer.takePage(page);
    return drawer.finish();
}

}  // namespace draw
