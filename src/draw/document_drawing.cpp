/*
 * Takes pages one at a time through frame, inks and surface into the sink. takePage works out a
 * page's frame, picks its inks and draws it; a PDF keeps one surface open across the calls, while
 * an SVG or PNG uses a surface that lives for one page and leaves its outcome in drawn_. finish
 * comes last and turns that state into the one result the caller sees.
 */
#include "draw/document_drawing.h"

#include <memory>

#include "draw/document_surface.h"
#include "draw/dot_faces.h"
#include "draw/dot_look.h"
#include "draw/page_drawing.h"
#include "draw/page_frame.h"

namespace draw {

namespace {

// The one page of an SVG or PNG.
std::expected<void, std::string> drawOnePage(const render::Page& page, const PageFrame& frame, const PageInks& inks,
                           const DrawSettings& settings, Sink& sink) {
    DocumentSurface surface(settings.format, frame.width, frame.height, settings.dpi, sink, settings.correction);
    drawPage(surface.context(), page, frame, inks, surface.raster());
    return surface.finish();
}

}  // namespace

// dots_ keeps a reference to fonts_, so fonts_ must stay declared before it in the class.
DocumentDrawer::DocumentDrawer(const render::Paper& paper, const DrawSettings& settings, Sink& sink)
    : settings_(settings), sink_(sink), fonts_(settings.family), dots_(fonts_) {
    paper_.width = paper.width;
    paper_.height = paper.length;
}

DocumentDrawer::~DocumentDrawer() = default;

// In the dots look the pin count is worked out afresh for each page until one has text, then kept.
// With only graphics on page 1 and text on pages 2 and 3, pinsOf runs for pages 1 and 2, and page
// 3 uses page 2's answer.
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
            pdf_ = std::make_unique<DocumentSurface>(settings_.format, frame.width, frame.height, settings_.dpi, sink_,
                                                     settings_.correction);
        }
        // Repeats the size the surface was made with for the first page, but later pages need it.
        // It must come before any drawing, as cairo sets the size of the current page only while
        // that is empty.
        pdf_->setPageSize(frame.width, frame.height);
        drawPage(pdf_->context(), page, frame, inks(page), false);
        pdf_->showPage();
        break;
    case document::OutputFormat::svg:
    case document::OutputFormat::png:
        if (pages_ == 1) drawn_ = drawOnePage(page, frame, inks(page), settings_, sink_);
        break;
    case document::OutputFormat::escp:
    case document::OutputFormat::unknown: break;
    }
}

std::expected<void, std::string> DocumentDrawer::finish() {
    // Also keeps the PDF case below from a null pdf_, which is made by the first page taken.
    if (pages_ == 0) return std::unexpected("cannot draw: the document has no pages");
    switch (settings_.format) {
    case document::OutputFormat::pdf: {
        const std::expected<void, std::string> result = pdf_->finish();
        pdf_.reset();
        return result;
    }
    case document::OutputFormat::svg:
    case document::OutputFormat::png: return drawn_;
    case document::OutputFormat::escp:
    case document::OutputFormat::unknown: break;
    }
    return std::unexpected(std::string("cannot draw the format ") + document::formatName(settings_.format));
}

std::expected<void, std::string> drawDocument(const render::Document& document, const DrawSettings& settings, Sink& sink) {
    render::Paper paper;
    paper.width = document.width;
    paper.length = document.height;
    DocumentDrawer drawer(paper, settings, sink);
    for (const render::Page& page : document.pages) drawer.takePage(page);
    return drawer.finish();
}

}  // namespace draw
