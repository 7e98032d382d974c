#include "draw/dot_faces.h"

#include <cmath>
#include <cstddef>
#include <new>

#include "draw/character_glyph.h"

namespace draw {

namespace {

// What a dot face's glyphs are made from; owned by the face and freed with it.
struct DotFaceSource {
    DotMode mode;
    DotGrid grid;
    const FontFaces* outlines = nullptr;
};

const cairo_user_data_key_t kSourceKey{};

void freeSource(void* source) { delete static_cast<DotFaceSource*>(source); }

// Draws glyph (a Unicode character) in font's mode as dots, in font units of a point.
cairo_status_t drawDotGlyph(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* context,
                            cairo_text_extents_t* extents) {
    const auto* source =
        static_cast<const DotFaceSource*>(cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &kSourceKey));
    if (source == nullptr) return CAIRO_STATUS_USER_FONT_ERROR;
    const Coverage coverage = sampleCharacter(static_cast<char32_t>(glyph), source->grid, source->mode, *source->outlines);
    // Each dot a stroke of no length with round caps: a disc the width of
    // the line, which a PDF or SVG writes as two points instead of four curves.
    cairo_set_line_width(context, printHead(source->mode.pins).dotDiameter);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    for (const DotCentre& dot : printedDots(struckDots(coverage), source->grid, source->mode)) {
        cairo_move_to(context, dot.x, dot.y);
        cairo_line_to(context, dot.x, dot.y);
    }
    cairo_stroke(context);
    // The ink extents cairo measures itself; every glyph advances by its cell.
    extents->x_advance = source->mode.cellWidth;
    return CAIRO_STATUS_SUCCESS;
}

// Sets the extents of font's face: cairo draws no ink of a glyph outside them.
cairo_status_t initDotFont(cairo_scaled_font_t* font, cairo_t*, cairo_font_extents_t* extents) noexcept {
    const auto* source =
        static_cast<const DotFaceSource*>(cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &kSourceKey));
    if (source == nullptr) return CAIRO_STATUS_USER_FONT_ERROR;
    const DotGrid& grid = source->grid;
    const PrintHead& head = printHead(source->mode.pins);
    const int upwards = source->mode.doubleHeight ? 2 : 1;
    // A dot reaches half its diameter past its centre, and double strike a little lower.
    extents->ascent = upwards * grid.rowsAbove * grid.rowPitch + head.dotDiameter;
    extents->descent = upwards * grid.rowsBelow * grid.rowPitch + head.doubleStrikeDrop + head.dotDiameter;
    extents->height = extents->ascent + extents->descent;
    extents->max_x_advance = source->mode.cellWidth;
    extents->max_y_advance = 0;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t renderDotGlyph(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* context,
                              cairo_text_extents_t* extents) noexcept {
    // cairo calls this from C: nothing may be thrown through it.
    try {
        return drawDotGlyph(font, glyph, context, extents);
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    } catch (...) {
        return CAIRO_STATUS_USER_FONT_ERROR;
    }
}

// What a column face's glyphs are made from; owned by the face and freed with it.
struct ColumnFaceSource {
    int pins = render::kNinePins;
    double rowPitch = 0;
    double columnPitch = 0;
};

const cairo_user_data_key_t kColumnKey{};

void freeColumnSource(void* source) { delete static_cast<ColumnFaceSource*>(source); }

constexpr int kDotsPerByte = 8;
constexpr unsigned kTopDot = 0x80;

cairo_status_t renderColumnGlyph(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* context,
                                 cairo_text_extents_t* extents) noexcept {
    const auto* source = static_cast<const ColumnFaceSource*>(
        cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &kColumnKey));
    if (source == nullptr) return CAIRO_STATUS_USER_FONT_ERROR;
    // Each dot a stroke of no length with round caps, as the characters' dots are.
    cairo_set_line_width(context, printHead(source->pins).dotDiameter);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    for (int row = 0; row < kDotsPerByte; ++row) {
        if ((glyph & (kTopDot >> row)) == 0) continue;
        const double y = source->rowPitch * (row + 0.5);
        cairo_move_to(context, 0, y);
        cairo_line_to(context, 0, y);
    }
    cairo_stroke(context);
    extents->x_advance = source->columnPitch;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t initColumnFont(cairo_scaled_font_t* font, cairo_t*, cairo_font_extents_t* extents) noexcept {
    const auto* source = static_cast<const ColumnFaceSource*>(
        cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &kColumnKey));
    if (source == nullptr) return CAIRO_STATUS_USER_FONT_ERROR;
    const double diameter = printHead(source->pins).dotDiameter;
    // The glyph hangs below its origin: eight rows and half a dot past them either way.
    extents->ascent = diameter;
    extents->descent = source->rowPitch * kDotsPerByte + diameter;
    extents->height = extents->ascent + extents->descent;
    extents->max_x_advance = source->columnPitch;
    extents->max_y_advance = 0;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Coverage sampleCharacter(char32_t c, const DotGrid& grid, const DotMode& mode, const FontFaces& outlines) {
    Coverage coverage;
    coverage.columns = grid.columns;
    coverage.rows = grid.rows();
    if (grid.columns <= 0 || grid.rows() <= 0 || grid.columnPitch <= 0 || grid.rowPitch <= 0) return coverage;
    coverage.samples.assign(static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows()), 0);
    const double advance = outlines.advance(false, mode.italic);
    if (advance <= 0) return coverage;

    // One pixel of an alpha mask per sample: cairo's coverage of a pixel is
    // how much of the sample's area the outline covers.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, grid.columns, grid.rows());
    cairo_t* context = cairo_create(mask);
    const double singleCell = mode.doubleWidth ? mode.cellWidth / 2 : mode.cellWidth;
    cairo_matrix_t size;
    cairo_matrix_init_scale(&size, singleCell / advance / grid.columnPitch, grid.glyphSize / grid.rowPitch);
    cairo_set_font_face(context, outlines.face(false, mode.italic));
    cairo_set_font_matrix(context, &size);
    cairo_font_options_t* options = cairo_font_options_copy(outlines.options());
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(context, options);
    cairo_font_options_destroy(options);
    if (const std::optional<unsigned long> index = glyphFor(cairo_get_scaled_font(context), c)) {
        const cairo_glyph_t glyph{*index, 0, static_cast<double>(grid.rowsAbove)};
        cairo_show_glyphs(context, &glyph, 1);
    }
    cairo_destroy(context);
    cairo_surface_flush(mask);
    if (cairo_surface_status(mask) == CAIRO_STATUS_SUCCESS) {
        const unsigned char* pixels = cairo_image_surface_get_data(mask);
        const int stride = cairo_image_surface_get_stride(mask);
        for (int row = 0; row < grid.rows(); ++row) {
            for (int column = 0; column < grid.columns; ++column) {
                coverage.samples[static_cast<std::size_t>(row * grid.columns + column)] = pixels[row * stride + column];
            }
        }
    }
    cairo_surface_destroy(mask);
    return coverage;
}

DotFaces::DotFaces(const FontFaces& outlines) : outlines_(outlines) {}

DotFaces::~DotFaces() {
    for (const auto& [mode, face] : faces_) cairo_font_face_destroy(face);
    for (const auto& [key, face] : columnFaces_) cairo_font_face_destroy(face);
}

cairo_font_face_t* DotFaces::columnFace(int pins, double rowPitch, double columnPitch) const {
    const ColumnKey key{pins, rowPitch, columnPitch};
    const auto known = columnFaces_.find(key);
    if (known != columnFaces_.end()) return known->second;
    cairo_font_face_t* made = cairo_user_font_face_create();
    cairo_user_font_face_set_init_func(made, initColumnFont);
    cairo_user_font_face_set_render_glyph_func(made, renderColumnGlyph);
    auto* source = new ColumnFaceSource{pins, rowPitch, columnPitch};
    if (cairo_font_face_set_user_data(made, &kColumnKey, source, freeColumnSource) != CAIRO_STATUS_SUCCESS) delete source;
    columnFaces_.emplace(key, made);
    return made;
}

cairo_font_face_t* DotFaces::face(const DotMode& mode) const {
    const auto known = faces_.find(mode);
    if (known != faces_.end()) return known->second;
    cairo_font_face_t* made = cairo_user_font_face_create();
    cairo_user_font_face_set_init_func(made, initDotFont);
    cairo_user_font_face_set_render_glyph_func(made, renderDotGlyph);
    auto* source = new DotFaceSource{mode, gridFor(mode), &outlines_};
    if (cairo_font_face_set_user_data(made, &kSourceKey, source, freeSource) != CAIRO_STATUS_SUCCESS) delete source;
    faces_.emplace(mode, made);
    return made;
}

}  // namespace draw
