#include "draw/dot_look.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "draw/character_glyph.h"
#include "text/utf8.h"

namespace draw {

namespace {

constexpr char32_t kSpace = U' ';
// The rows of a 9-pin head's graphics, 1/72 in apart, and how near another pitch may come.
constexpr double kNinePinRowPitch = render::kPointsPerInch / 72;
constexpr double kPitchTolerance = 1e-6;
constexpr int kRowsPerByte = 8;

// Strokes a row of count round dots pitch apart, the first centred at (x, y):
// one line with zero-length dashes and round caps, which PDF and SVG keep
// as one short path however many dots it holds.
void strokeDotRow(cairo_t* context, double x, double y, int count, double pitch) {
    cairo_move_to(context, x, y);
    // Half a pitch past the last dot, so that rounding cannot lose its dash.
    cairo_line_to(context, x + pitch * (count - 1) + pitch / 2, y);
}

// Prepares context to stroke dots of diameter pitch apart.
void setDotStroke(cairo_t* context, double diameter, double pitch) {
    const double dashes[] = {0, pitch};
    cairo_set_line_width(context, diameter);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_dash(context, dashes, 2, 0);
}

void drawUnderline(cairo_t* context, const render::TextRun& run, const DotMode& mode) {
    const DotGrid grid = gridFor(mode);
    const double width = run.cellWidth * static_cast<double>(run.text.size());
    const int columns = static_cast<int>(std::lround(width / grid.columnPitch));
    // Every other column: the head cannot strike neighbouring columns.
    const int dots = (columns + 1) / 2;
    if (dots <= 0) return;
    const double pitch = 2 * grid.columnPitch;
    cairo_save(context);
    setDotStroke(context, printHead(mode.pins).dotDiameter, pitch);
    strokeDotRow(context, run.x + grid.columnPitch / 2, run.baseline + underlineRow(grid, mode), dots, pitch);
    cairo_stroke(context);
    cairo_restore(context);
}

}  // namespace

int pinsOf(const render::Document& document) {
    for (const render::Page& page : document.pages) {
        if (!page.runs.empty()) return page.runs.front().style.pins;
    }
    for (const render::Page& page : document.pages) {
        for (const render::DotBand& band : page.bands) {
            if (std::abs(band.rowPitch - kNinePinRowPitch) > kPitchTolerance) return render::kTwentyFourPins;
        }
    }
    return render::kNinePins;
}

void drawDotRun(cairo_t* context, const render::TextRun& run, const DotFaces& faces) {
    const DotMode mode = dotModeOf(run);
    cairo_matrix_t pointUnits;
    cairo_matrix_init_identity(&pointUnits);
    cairo_set_font_face(context, faces.face(mode));
    cairo_set_font_matrix(context, &pointUnits);

    // Each glyph in its own cell, and one character of text for each, so
    // that a PDF's text reads as the characters printed.
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    std::string utf8;
    glyphs.reserve(run.text.size());
    clusters.reserve(run.text.size());
    for (std::size_t i = 0; i < run.text.size(); ++i) {
        const char32_t c = run.text[i];
        if (c == kSpace) continue;
        const std::size_t before = utf8.size();
        appendUtf8(c, utf8);
        glyphs.push_back({static_cast<unsigned long>(c), run.x + run.cellWidth * static_cast<double>(i), run.baseline});
        clusters.push_back({static_cast<int>(utf8.size() - before), 1});
    }
    if (!glyphs.empty()) {
        cairo_show_text_glyphs(context, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                               static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                               static_cast<cairo_text_cluster_flags_t>(0));
    }
    if (run.style.underline) drawUnderline(context, run, mode);
}

void drawDotBand(cairo_t* context, const render::DotBand& band, int pins, const DotFaces& faces) {
    if (band.columns <= 0 || band.rows <= 0 || band.columnPitch <= 0) return;
    const auto perColumn = static_cast<std::size_t>(render::bytesPerColumn(band.rows));
    const std::size_t columns = std::min(static_cast<std::size_t>(band.columns), band.dots.size() / perColumn);
    std::vector<cairo_glyph_t> glyphs;
    for (std::size_t byte = 0; byte < perColumn; ++byte) {
        // The rows of the band's last byte past its last row hold no dots.
        const int rowsHere = std::min(kRowsPerByte, band.rows - static_cast<int>(byte) * kRowsPerByte);
        const auto used = static_cast<std::uint8_t>(0xff00u >> rowsHere);
        const double y = band.top + band.rowPitch * static_cast<double>(byte) * kRowsPerByte;
        for (std::size_t column = 0; column < columns; ++column) {
            const std::uint8_t dots = band.dots[column * perColumn + byte] & used;
            if (dots == 0) continue;
            glyphs.push_back({dots, band.x + band.columnPitch * (static_cast<double>(column) + 0.5), y});
        }
    }
    if (glyphs.empty()) return;
    cairo_matrix_t pointUnits;
    cairo_matrix_init_identity(&pointUnits);
    cairo_save(context);
    cairo_set_font_face(context, faces.columnFace(pins, band.rowPitch, band.columnPitch));
    cairo_set_font_matrix(context, &pointUnits);
    // The glyphs stand for no text: one cluster of no characters, so that a PDF's text holds none of them.
    const cairo_text_cluster_t noText{0, static_cast<int>(glyphs.size())};
    cairo_show_text_glyphs(context, "", 0, glyphs.data(), static_cast<int>(glyphs.size()), &noText, 1,
                           static_cast<cairo_text_cluster_flags_t>(0));
    cairo_restore(context);
}

}  // namespace draw
