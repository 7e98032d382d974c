#pragma once
// Rendered pages drawn with cairo into a PDF, PNG or SVG document.

#include <expected>
#include <memory>
#include <string>

#include "render/look.h"
#include "output/output_format.h"
#include "draw/document_surface.h"
#include "draw/dot_faces.h"
#include "draw/page_drawing.h"
#include "output/sink.h"
#include "render/page_builder.h"
#include "render/page_model.h"

namespace draw {

// Resolution of a PNG when none is asked for.
constexpr double kDefaultDpi = 300.0;

// How a document is drawn.
struct DrawSettings {
    document::OutputFormat format = document::OutputFormat::pdf;
    double dpi = kDefaultDpi;        // PNG only: pixels per inch
    std::string family;             // the font family, as chooseFont found it
    bool crop = false;              // cut each page to its printed extent, with cut marks
    document::Look look = document::Look::clean;  // outlines, or the dots a print head strikes
    document::PrinterCorrection correction;       // the printer's, or none
};

// Draws the pages of a document as they come, in settings.format: each page
// of a PDF drawn at once and let go, for an SVG or PNG the first page drawn
// and the others only counted. Fails as drawDocument does.
class DocumentDrawer : public render::PageSink {
public:
    // A drawer for pages of paper, into sink, which must outlive it.
    DocumentDrawer(const render::Paper& paper, const DrawSettings& settings, Sink& sink);
    ~DocumentDrawer() override;
    DocumentDrawer(const DocumentDrawer&) = delete;
    DocumentDrawer& operator=(const DocumentDrawer&) = delete;

    // Draws page, or counts it when the format holds one page and it is drawn.
    void takePage(const render::Page& page) override;
    // The number of pages taken.
    int pages() const { return pages_; }
    // Ends the document; gives why it failed, as one line. sink is not committed either way.
    std::expected<void, std::string> finish();

private:
    // The inks of page in the look asked for.
    PageInks inks(const render::Page& page);

    render::Document paper_;  // the paper's size, without pages
    DrawSettings settings_;
    Sink& sink_;
    FontFaces fonts_;
    DotFaces dots_;
    bool pinsKnown_ = false;  // whether a page with text has named the head
    int pins_ = render::kNinePins;
    std::unique_ptr<DocumentSurface> pdf_;  // the PDF being drawn, from its first page on
    std::expected<void, std::string> drawn_;  // the first page's result, for SVG and PNG
    int pages_ = 0;
};

// Draws document in settings.format into sink: a PDF of every page with
// its text as text, or an SVG or PNG of the first page. Any other format
// fails, as does a document without pages. Gives why it failed, as one
// line; sink is not committed either way.
std::expected<void, std::string> drawDocument(const render::Document& document, const DrawSettings& settings, Sink& sink);

}  // namespace draw
