// The floor for drawing cards: a program that starts Pango over cairo with
// fontconfig and writes one line of text to a one-page PDF, and nothing
// else. Usage: pango-one-line OUT.pdf; status 1 when the PDF cannot be written.

#include <cstdio>

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

namespace {

// A card's page, in points.
constexpr double kPageWidth = 324.0;
constexpr double kPageHeight = 328.5;
// Where the line stands, in points, and its font.
constexpr double kLineX = 24.0;
constexpr double kLineY = 24.0;
constexpr const char* kFont = "DejaVu Sans 8";
constexpr const char* kLine = "Summer Drive Mix 1987";
// Exit statuses: written, not written, wrong command line.
constexpr int kExitWritten = 0;
constexpr int kExitNotWritten = 1;
constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: pango-one-line OUT.pdf\n", stderr);
        return kExitUsage;
    }
    cairo_surface_t* surface = cairo_pdf_surface_create(argv[1], kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(kFont);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, kLine, -1);
    cairo_move_to(cr, kLineX, kLineY);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) std::fprintf(stderr, "pango-one-line: cannot write %s\n", argv[1]);
    return written ? kExitWritten : kExitNotWritten;
}
