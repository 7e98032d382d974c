#include "card/card_text.h"

#include <system_error>
#include <thread>

#include <cairo.h>
#include <glib-object.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

namespace card {

namespace {

double points(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }
int pangoUnits(double points) { return static_cast<int>(points * PANGO_SCALE + 0.5); }

// A new context of fontMap that sets text as every card's text is set.
PangoContext* newCardContext(PangoFontMap* fontMap) {
    PangoContext* context = pango_font_map_create_context(fontMap);
    // Unhinted metrics keep widths the same in a PDF, an SVG and a PNG of any resolution.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // Whole-point glyph positions would move right-aligned times by up to half a point.
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

// A new description of family at the reference size, which the caller frees.
PangoFontDescription* newDescription(const std::string& family, bool bold) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Given in the page's units, points, so the size does not depend on the
    // resolution Pango assumes: the map's own, which its metrics use too.
    pango_font_description_set_absolute_size(font, kReferenceSize * PANGO_SCALE);
    return font;
}

// Sets a short line in family in context and lets it go: the face is then
// looked up, opened and measured, and its digits and colon are measured.
void makeReady(PangoContext* context, const std::string& family, bool bold) {
    constexpr const char* kSample = "Total 0123456789:";
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = newDescription(family, bold);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, kSample, -1);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
}

}  // namespace

void GObjectRelease::operator()(void* object) const {
    if (object != nullptr) g_object_unref(object);
}

CardTypesetter::CardTypesetter(std::string family)
    : family_(std::move(family)),
      // Pango's own map, which it keeps to the end of the process: letting go
      // of every font it opened only costs time when the process ends anyway.
      // Its resolution stays as it is; changing it drops the map's caches and
      // lists every installed family again.
      regular_{PANGO_FONT_MAP(g_object_ref(pango_cairo_font_map_get_default())), nullptr},
      // Each map has a fontconfig worker of its own, which looks the bold
      // face up while the other sorts the fallbacks of the regular one.
      bold_{pango_cairo_font_map_new(), nullptr} {
    regular_.context = newCardContext(regular_.fontMap);
    bold_.context = newCardContext(bold_.fontMap);
}

CardTypesetter::~CardTypesetter() {
    for (const Face& face : {regular_, bold_}) {
        g_object_unref(face.context);
        g_object_unref(face.fontMap);
    }
}

draw::FontChoice CardTypesetter::chooseFamily(const std::string& requested, const std::string& fallback) {
    // Text is set one piece at a time, each measured before the next is
    // chosen, so the two faces' first use is what can run side by side.
    std::jthread boldReady;
    try {
        boldReady = std::jthread([context = bold_.context, requested] { makeReady(context, requested, true); });
    } catch (const std::system_error&) {
        // No thread to spare: the bold face is made ready when first used.
    }
    makeReady(regular_.context, requested, false);
    draw::FontChoice choice =
        draw::chooseFont(requested, fallback, [this](const std::string& name) { return matchFamily(name); });
    family_ = choice.family;
    // The bold map is this thread's again before any text is set in it (and,
    // should choosing throw, the thread is joined on the way out all the same).
    if (boldReady.joinable()) boldReady.join();
    return choice;
}

draw::FontMatch CardTypesetter::matchFamily(const std::string& family) const {
    // The font a space of regular text in family is set in, found as text is
    // itemized when set (but not shaped): Pango keeps the fonts it sorted for
    // a description, so the text set later in the family chosen finds them sorted.
    constexpr const char* kSpace = " ";
    PangoFontDescription* font = newDescription(family, false);
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_font_desc_new(font));
    pango_font_description_free(font);
    GList* items = pango_itemize(regular_.context, kSpace, 0, 1, attributes, nullptr);
    pango_attr_list_unref(attributes);
    std::vector<std::string> families;
    PangoFont* used = items == nullptr ? nullptr : static_cast<PangoItem*>(items->data)->analysis.font;
    if (used != nullptr && PANGO_IS_FC_FONT(used)) {
        FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(used));
        FcChar8* name = nullptr;
        for (int index = 0; FcPatternGetString(pattern, FC_FAMILY, index, &name) == FcResultMatch; ++index) {
            families.emplace_back(reinterpret_cast<const char*>(name));
        }
    }
    g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
    return draw::matchAmong(families, family);
}

TextBox CardTypesetter::set(std::string_view text, const TextStyle& style) const {
    TextBox box;
    box.scale = style.size / kReferenceSize;
    // Widths and indents are given at the size asked for; the layout is set at the reference size.
    const double unscaled = 1 / box.scale;
    PangoLayout* layout = pango_layout_new(style.bold ? bold_.context : regular_.context);
    box.layout = TextLayout(layout, GObjectRelease());

    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);

    PangoFontDescription* font = newDescription(family_, style.bold);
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
