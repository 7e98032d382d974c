// The terminal-picture module: a PNG read with cairo and drawn for the
// terminal with libchafa, as sixels, kitty graphics or half blocks.

#include <cairo.h>
#include <chafa.h>

#include <cstdio>
#include <cstring>

#include "output/picture_module.h"

namespace {

// The PNG being read from memory.
struct PngBytes {
    const char* bytes;
    std::size_t size;
    // Offset of the next unread byte; it stays at or below size, so size - at cannot wrap around.
    std::size_t at;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* png = static_cast<PngBytes*>(closure);
    // A request is met whole or fails with nothing taken: with 10 bytes left, asking for 20 is a
    // read error and at stays put.
    if (png->size - png->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, png->bytes + png->at, length);
    png->at += length;
    return CAIRO_STATUS_SUCCESS;
}

void say(char* detail, std::size_t size, const char* text) {
    // snprintf cuts text that is too long and still ends it with a null; a buffer of size zero is
    // left untouched.
    if (size > 0) std::snprintf(detail, size, "%s", text);
}

ChafaPixelMode pixelMode(PictureProtocol protocol) {
    switch (protocol) {
    case PictureProtocol::sixel: return CHAFA_PIXEL_MODE_SIXELS;
    case PictureProtocol::kitty: return CHAFA_PIXEL_MODE_KITTY;
    case PictureProtocol::halfBlocks: break;
    }
    // Half blocks are chafa's symbol mode, narrowed to those shapes by the symbol map set up
    // below. A value outside the enum ends here too.
    return CHAFA_PIXEL_MODE_SYMBOLS;
}

}  // namespace

// C linkage and default visibility keep the name findable by symbol lookup in the loaded module.
// The result is 0 once the picture has been passed to write, or 1 with the reason in detail and
// nothing written.
extern "C" __attribute__((visibility("default"))) int cassfold_terminal_picture_v1(
    const char* png, std::size_t size, PictureProtocol protocol, int columns, int rows, int cellWidth,
    int cellHeight, PictureWriteFunction write, void* context, char* detail, std::size_t detailSize) {
    // Besides needing room to draw, the code below divides by cellHeight, so zero must stop here.
    if (columns < 1 || rows < 1 || cellWidth < 1 || cellHeight < 1) {
        say(detail, detailSize, "the terminal has no room for a picture");
        return 1;
    }
    PngBytes bytes{png, size, 0};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(readPng, &bytes);
    // cairo reports a failed read through the status of the surface it returns, not a null
    // pointer, so the surface is destroyed on this path as well.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        say(detail, detailSize, cairo_status_to_string(cairo_surface_status(image)));
        cairo_surface_destroy(image);
        return 1;
    }
    // Every format cairo reads a PNG into is drawn as 32-bit pixels.
    cairo_surface_t* pixels = image;
    // Afterwards pixels is the one surface still owned, either the image itself or a copy whose
    // source is already released, so a single destroy at the end is enough.
    if (cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) {
        pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(image),
                                            cairo_image_surface_get_height(image));
        cairo_t* copy = cairo_create(pixels);
        cairo_set_source_surface(copy, image, 0, 0);
        cairo_paint(copy);
        cairo_destroy(copy);
        cairo_surface_destroy(image);
    }
    // cairo requires a flush before its pixel memory is read directly, as happens when the canvas
    // is drawn.
    cairo_surface_flush(pixels);
    const int width = cairo_image_surface_get_width(pixels);
    const int height = cairo_image_surface_get_height(pixels);

    // As many cells as fit, the picture's shape kept on cells of that shape.
    gint cellsWide = columns;
    gint cellsHigh = rows;
    // The counts go in as limits and come out as the size used. A 400 by 200 picture in 80 by 24
    // cells of 10 by 20 pixels has a cell ratio of 0.5 and becomes 80 by 20 cells. TRUE lets a
    // small picture grow; FALSE forbids stretching it out of shape.
    chafa_calc_canvas_geometry(width, height, &cellsWide, &cellsHigh,
                               static_cast<gfloat>(cellWidth) / static_cast<gfloat>(cellHeight), TRUE, FALSE);

    ChafaSymbolMap* symbols = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(symbols, CHAFA_SYMBOL_TAG_VHALF);
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, cellsWide, cellsHigh);
    chafa_canvas_config_set_cell_geometry(config, cellWidth, cellHeight);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_pixel_mode(config, pixelMode(protocol));
    chafa_canvas_config_set_symbol_map(config, symbols);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    // cairo's ARGB32 is premultiplied, in native byte order: BGRA on the machines Debian builds for.
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_BGRA8_PREMULTIPLIED, cairo_image_surface_get_data(pixels), width,
                                 height, cairo_image_surface_get_stride(pixels));
    ChafaTermDb* database = chafa_term_db_new();
    // The caller has already chosen the protocol, so generic control sequences are used and the
    // environment is not consulted.
    ChafaTermInfo* terminal = chafa_term_db_get_fallback_info(database);
    GString* text = chafa_canvas_print(canvas, terminal);
    write(context, text->str, text->len);
    write(context, "\n", 1);
    // TRUE frees the characters with the string, so the pointer given to write is good only during
    // that call.
    g_string_free(text, TRUE);
    chafa_term_info_unref(terminal);
    chafa_term_db_unref(database);
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
    chafa_symbol_map_unref(symbols);
    cairo_surface_destroy(pixels);
    return 0;
}
