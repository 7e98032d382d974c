#pragma once
// The one cairo surface set-up for every document format, writing into a sink.

#include <cairo.h>
#include <expected>
#include <string>

#include "output/output_format.h"
#include "output/printer_correction.h"
#include "output/sink.h"

namespace draw {

// The one cairo set-up of a document, for labels and cards alike: a
// surface that writes into sink and a context to draw on in points. A PDF
// (with the program named as its creator) holds every page shown, each of
// its own size; an SVG (in points) or a PNG (pixels at dpi, the context
// scaled to points, its resolution in the file) holds one. Only pdf, svg and png can be drawn (see
// drawable); for any other format the surface is in error and finish says so.
// A printer's correction, when one is given, moves and scales everything
// drawn, on every page, while the pages keep their size.
class DocumentSurface {
public:
    // The surface for format, its first page width × height points, drawn
    // with correction; sink must outlive it.
    DocumentSurface(document::OutputFormat format, double width, double height, double dpi, Sink& sink,
                    const document::PrinterCorrection& correction = {});
    ~DocumentSurface();
    DocumentSurface(const DocumentSurface&) = delete;
    DocumentSurface& operator=(const DocumentSurface&) = delete;

    // Whether format can be drawn at all.
    static bool drawable(document::OutputFormat format);
    // The context to draw the page on.
    cairo_t* context() const { return context_; }
    // Whether the page is pixels, which start out black and need their paper painted.
    bool raster() const { return format_ == document::OutputFormat::png; }
    // Makes the next page of a PDF width × height points; nothing for one-page formats.
    void setPageSize(double width, double height);
    // Ends the page of a PDF, so the next is a new one; nothing for one-page formats.
    void showPage();
    // Makes what is drawn from now on a front page (the default) or the back
    // page of a two-sided print, which moves by the correction's back offset too.
    void setBackPage(bool back);
    // Ends the document: a PNG is encoded into sink, a PDF or SVG finished.
    // The first failure, as one line ("cannot draw: out of memory"). Once only.
    std::expected<void, std::string> finish();

private:
    document::OutputFormat format_;
    double dpi_;
    Sink& sink_;
    document::PrinterCorrection correction_;
    double scale_ = 1.0;  // device units a point
    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
};

}  // namespace draw
