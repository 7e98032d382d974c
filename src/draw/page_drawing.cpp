#include "draw/page_drawing.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "draw/character_glyph.h"
#include "draw/dot_faces.h"
#include "draw/dot_look.h"

namespace draw {

namespace {

// Sizes are measured at this many points, where a unit's rounding is far below a hair's width.
constexpr double kMeasureSize = 1000.0;
// A character whose advance is measured: any character of a monospaced font has it.
constexpr const char* kMeasuredCharacter = "M";
// The underline: a dot row's thickness, just below the baseline.
constexpr double kUnderlineThickness = 0.6;
constexpr double kUnderlineDrop = 1.0;
// Cut marks are hairlines.
constexpr double kMarkWidth = 0.3;

constexpr char32_t kSpace = U' ';

double measureAdvance(cairo_font_face_t* face, const cairo_font_options_t* options) {
    cairo_matrix_t size;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&size, kMeasureSize, kMeasureSize);
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_text_extents_t extents{};
    cairo_scaled_font_text_extents(font, kMeasuredCharacter, &extents);
    cairo_scaled_font_destroy(font);
    return extents.x_advance / kMeasureSize;
}

void drawRun(cairo_t* context, const render::TextRun& run, const FontFaces& fonts) {
    const bool bold = run.style.bold();
    const bool italic = run.style.italic;
    const double advance = fonts.advance(bold, italic);
    if (advance <= 0) return;
    // The font is as tall as a printed character at every pitch and as
    // wide as the cell: only the horizontal scale follows the pitch.
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, run.cellWidth / advance, render::kCharacterHeight * run.verticalScale);
    cairo_set_font_face(context, fonts.face(bold, italic));
    cairo_set_font_matrix(context, &matrix);
    cairo_set_font_options(context, fonts.options());
    cairo_scaled_font_t* font = cairo_get_scaled_font(context);

    // Each character is looked up on its own and put at the left edge of
    // its own cell, so no shaping or kerning can move it.
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(run.text.size());
    for (std::size_t i = 0; i < run.text.size(); ++i) {
        if (run.text[i] == kSpace) continue;
        if (const std::optional<unsigned long> glyph = glyphFor(font, run.text[i])) {
            glyphs.push_back({*glyph, run.x + run.cellWidth * static_cast<double>(i), run.baseline});
        }
    }
    if (!glyphs.empty()) cairo_show_glyphs(context, glyphs.data(), static_cast<int>(glyphs.size()));

    if (run.style.underline) {
        cairo_rectangle(context, run.x, run.baseline + kUnderlineDrop * run.verticalScale,
                        run.cellWidth * static_cast<double>(run.text.size()), kUnderlineThickness);
        cairo_fill(context);
    }
}

// The band as a 1-bit mask of a pixel per dot, stretched over the band's
// place and painted in the ink: one drawing call whatever the pattern, which
// a PDF keeps as an image mask about the size of the dot data.
void drawBand(cairo_t* context, const render::DotBand& band) {
    // A band without a dot (graphics of blank columns) draws nothing, and a PDF keeps no image of it.
    if (std::none_of(band.dots.begin(), band.dots.end(), [](std::uint8_t dots) { return dots != 0; })) return;
    cairo_surface_t* mask = bandMask(band);
    if (mask == nullptr) return;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    // Each dot a sharp square of its column and row pitch, never a blur of its neighbours.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_save(context);
    cairo_translate(context, band.x, band.top);
    cairo_scale(context, band.columnPitch, band.rowPitch);
    cairo_mask(context, pattern);
    cairo_restore(context);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(mask);
}

}  // namespace

cairo_surface_t* bandMask(const render::DotBand& band) {
    if (band.columns <= 0 || band.rows <= 0 || band.columnPitch <= 0 || band.rowPitch <= 0) return nullptr;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, band.columns, band.rows);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mask);
        return nullptr;
    }
    cairo_surface_flush(mask);
    unsigned char* pixels = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    const auto perColumn = static_cast<std::size_t>(render::bytesPerColumn(band.rows));
    const std::size_t columns = std::min(static_cast<std::size_t>(band.columns), band.dots.size() / perColumn);
    // An A1 pixel is one bit of a 32-bit word, the first pixel in the word's lowest bit on a little-endian machine.
    for (int row = 0; row < band.rows; ++row) {
        auto* words = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(row) * stride);
        const std::size_t byte = static_cast<std::size_t>(row / 8);
        const auto bit = static_cast<std::uint8_t>(0x80u >> (row % 8));
        for (std::size_t column = 0; column < columns; ++column) {
            if ((band.dots[column * perColumn + byte] & bit) == 0) continue;
            const auto shift = static_cast<unsigned>(column % 32);
            words[column / 32] |= std::endian::native == std::endian::little ? 1u << shift : 0x80000000u >> shift;
        }
    }
    cairo_surface_mark_dirty(mask);
    return mask;
}

namespace {

void drawCutMarks(cairo_t* context, const render::Extent& cut) {
    cairo_set_line_width(context, kMarkWidth);
    const double xs[] = {cut.left, cut.right};
    const double ys[] = {cut.top, cut.bottom};
    for (double x : xs) {
        const double outward = x == cut.left ? -1 : 1;
        for (double y : ys) {
            const double downward = y == cut.top ? -1 : 1;
            // A horizontal mark beside the corner, along the cut line, and a vertical one above or below it.
            cairo_move_to(context, x + outward * kMarkGap, y);
            cairo_line_to(context, x + outward * (kMarkGap + kMarkLength), y);
            cairo_move_to(context, x, y + downward * kMarkGap);
            cairo_line_to(context, x, y + downward * (kMarkGap + kMarkLength));
        }
    }
    cairo_stroke(context);
}

}  // namespace

FontFaces::FontFaces(const std::string& family) : family_(family) {
    options_ = cairo_font_options_create();
    cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
}

FontFaces::~FontFaces() {
    for (const Face& loaded : faces_) {
        if (loaded.face != nullptr) cairo_font_face_destroy(loaded.face);
    }
    cairo_font_options_destroy(options_);
}

const FontFaces::Face& FontFaces::load(bool bold, bool italic) const {
    Face& loaded = faces_[(bold ? 1 : 0) + (italic ? 2 : 0)];
    if (loaded.face == nullptr) {
        loaded.face = cairo_toy_font_face_create(family_.c_str(), italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                                 bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        loaded.advance = measureAdvance(loaded.face, options_);
    }
    return loaded;
}

void drawPage(cairo_t* context, const render::Page& page, const PageFrame& frame, const PageInks& inks, bool paper) {
    cairo_save(context);
    if (paper) {
        cairo_set_source_rgb(context, 1, 1, 1);
        cairo_paint(context);
    }
    cairo_translate(context, -frame.left, -frame.top);
    cairo_set_source_rgb(context, 0, 0, 0);
    if (inks.dots == nullptr) {
        for (const render::TextRun& run : page.runs) drawRun(context, run, inks.fonts);
        for (const render::DotBand& band : page.bands) drawBand(context, band);
    } else {
        for (const render::TextRun& run : page.runs) drawDotRun(context, run, *inks.dots);
        for (const render::DotBand& band : page.bands) drawDotBand(context, band, inks.pins, *inks.dots);
    }
    if (frame.cutMarks) drawCutMarks(context, frame.cut);
    cairo_restore(context);
}

}  // namespace draw
