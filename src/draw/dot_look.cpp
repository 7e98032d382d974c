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
// The column byte of one dot, in the top row.
constexpr unsigned long kTopDot = 0x80;

// The underline's dots as glyphs of the graphics face, each its column's
// top dot: drawn as text is, so an underlined listing costs what a plain one
// does (a dashed stroke per run is slow to write into a PDF).
void drawUnderline(cairo_t* context, const render::TextRun& run, const DotMode& mode, const DotFaces& faces) {
    const DotGrid grid = gridFor(mode);
    const double width = run.cellWidth * static_cast<double>(run.text.size());
    const int columns = static_cast<int>(std::lround(width / grid.columnPitch));
    // Every other column: the head cannot strike neighbouring columns.
    const int dots = (columns + 1) / 2;
    if (dots <= 0) return;
    const double pitch = 2 * grid.columnPitch;
    // The top dot of a column glyph is centred half a row below its origin.
    const double y = run.baseline + underlineRow(grid, mode) - grid.rowPitch / 2;
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(static_cast<std::size_t>(dots));
    for (int dot = 0; dot < dots; ++dot) {
        glyphs.push_back({kTopDot, run.x + grid.columnPitch / 2 + pitch * dot, y});
    }
    cairo_matrix_t pointUnits;
    cairo_matrix_init_identity(&pointUnits);
    cairo_save(context);
    cairo_set_font_face(context, faces.columnFace(mode.pins, grid.rowPitch, pitch));
    cairo_set_font_matrix(context, &pointUnits);
    // The dots stand for no text: one cluster of no characters.
    const cairo_text_cluster_t noText{0, static_cast<int>(glyphs.size())};
    cairo_show_text_glyphs(context, "", 0, glyphs.data(), static_cast<int>(glyphs.size()), &noText, 1,
                           static_cast<cairo_text_cluster_flags_t>(0));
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
    if (run.style.underline) drawUnderline(context, run, mode, faces);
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
