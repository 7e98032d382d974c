// The floor for rendering: a program that starts cairo and its fonts and
// writes one line of text to a one-page PDF, and nothing else. Usage:
// cairo-one-line OUT.pdf; status 1 when the PDF cannot be written.

#include <cstdio>

#include <cairo-pdf.h>
#include <cairo.h>

namespace {

// An A4 page, in points.
constexpr double kPageWidth = 595.0;
constexpr double kPageHeight = 842.0;
// Where the line stands and how large it is, in points.
constexpr double kLineX = 36.0;
constexpr double kLineY = 72.0;
constexpr double kFontSize = 10.0;
constexpr const char* kFont = "DejaVu Sans Mono";
constexpr const char* kLine = "Summer Drive Mix 1987";
// Exit statuses: written, not written, wrong command line.
constexpr int kExitWritten = 0;
constexpr int kExitNotWritten = 1;
constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: cairo-one-line OUT.pdf\n", stderr);
        return kExitUsage;
    }
    cairo_surface_t* surface = cairo_pdf_surface_create(argv[1], kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    cairo_move_to(cr, kLineX, kLineY);
    cairo_show_text(cr, kLine);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) std::fprintf(stderr, "cairo-one-line: cannot write %s\n", argv[1]);
    return written ? kExitWritten : kExitNotWritten;
}
