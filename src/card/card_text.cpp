#include "card/card_text.h"

#include <cairo.h>
#include <glib-object.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace card {

namespace {

// Type is measured in points on a page measured in points.
constexpr double kResolution = 72.0;

double points(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }
int pangoUnits(double points) { return static_cast<int>(points * PANGO_SCALE + 0.5); }

}  // namespace

void GObjectRelease::operator()(void* object) const {
    if (object != nullptr) g_object_unref(object);
}

CardTypesetter::CardTypesetter(std::string family)
    : family_(std::move(family)), fontMap_(pango_cairo_font_map_new()),
      context_(pango_font_map_create_context(fontMap_)) {
    // The map's own resolution too: Pango measures a font's metrics in a
    // context of the map's making, and at any other resolution that context
    // asks fontconfig to sort every installed font once more for each face.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap_), kResolution);
    pango_cairo_context_set_resolution(context_, kResolution);
    // Unhinted metrics keep widths the same in a PDF, an SVG and a PNG of any resolution.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    // Whole-point glyph positions would move right-aligned times by up to half a point.
    pango_context_set_round_glyph_positions(context_, FALSE);
}

CardTypesetter::~CardTypesetter() {
    g_object_unref(context_);
    // Pango reads fontconfig's setup in a thread of its own; asking for the
    // setup waits for that thread, which must not outlive the caches. Then
    // shutting the map down lets go of every font it opened, so cairo's and
    // fontconfig's caches can be released after it.
    pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(fontMap_));
    pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(fontMap_));
    g_object_unref(fontMap_);
}

TextBox CardTypesetter::set(std::string_view text, const TextStyle& style) const {
    TextBox box;
    box.scale = style.size / kReferenceSize;
    // Widths and indents are given at the size asked for; the layout is set at the reference size.
    const double unscaled = 1 / box.scale;
    PangoLayout* layout = pango_layout_new(context_);
    box.layout = TextLayout(layout, GObjectRelease());

    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family_.c_str());
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_size(font, pangoUnits(kReferenceSize));
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    if (style.width > 0) {
        pango_layout_set_width(layout, pangoUnits(style.width * unscaled));
        if (style.ellipsize) {
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        } else {
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            // A negative indent hangs every line after the first.
            if (style.hanging > 0) pango_layout_set_indent(layout, -pangoUnits(style.hanging * unscaled));
            if (style.centred) pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
            if (style.leading > 0) pango_layout_set_line_spacing(layout, static_cast<float>(style.leading));
        }
    }
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    box.width = points(logical.width) * box.scale;
    box.height = points(logical.height) * box.scale;
    box.lines = pango_layout_get_line_count(layout);
    box.baseline = points(pango_layout_get_baseline(layout)) * box.scale;
    box.shortened = pango_layout_is_ellipsized(layout);
    return box;
}

TextBox TypesetMemo::set(std::string_view text, const TextStyle& style) const {
    const double scale = style.size / kReferenceSize;
    const double unscaled = 1 / scale;
    // The style at the reference size, measured as CardTypesetter::set measures it.
    TextStyle reference = style;
    reference.size = kReferenceSize;
    reference.width = style.width * unscaled;
    reference.hanging = style.hanging * unscaled;
    const int width = style.width > 0 ? pangoUnits(reference.width) : 0;
    const int hanging = width > 0 && !style.ellipsize && style.hanging > 0 ? pangoUnits(reference.hanging) : 0;
    const Key key{std::string(text), style.bold, width, hanging, style.ellipsize, style.leading, style.centred};
    auto found = boxes_.find(key);
    if (found == boxes_.end()) found = boxes_.emplace(key, type_.set(text, reference)).first;
    TextBox box = found->second;
    box.scale = scale;
    box.width *= scale;
    box.height *= scale;
    box.baseline *= scale;
    return box;
}

int missingGlyphs(const TextBox& box) { return pango_layout_get_unknown_glyphs_count(box.layout.get()); }

void drawText(cairo_t* context, const TextBox& box, double x, double y) {
    cairo_save(context);
    cairo_translate(context, x, y);
    cairo_scale(context, box.scale, box.scale);
    cairo_move_to(context, 0, 0);
    pango_cairo_show_layout(context, box.layout.get());
    cairo_restore(context);
}

std::vector<double> paragraphBaselines(const TextBox& box) {
    std::vector<double> baselines;
    PangoLayoutIter* iter = pango_layout_get_iter(box.layout.get());
    do {
        if (pango_layout_iter_get_line_readonly(iter)->is_paragraph_start) {
            baselines.push_back(points(pango_layout_iter_get_baseline(iter)) * box.scale);
        }
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return baselines;
}

}  // namespace card
