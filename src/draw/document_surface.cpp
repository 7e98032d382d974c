/*
 * Sets up a cairo surface and context for one output format and carries the finished bytes to the
 * sink. PDF and SVG bytes stream out through writeToSink as cairo produces them; a PNG is drawn in
 * memory and encoded by writePng only in finish. The context's matrix, set by setBackPage, holds
 * both the step from points to device units and the printer's correction, so callers draw in plain
 * points. finish gives up the context and surface, so nothing can be drawn after it.
 */
#include "draw/document_surface.h"

#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <png.h>

namespace draw {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerMillimetre = kPointsPerInch / 25.4;
constexpr const char* kCreator = "cassfold-render";

// Reports success for every write, so the status finish checks tells of cairo's own failures, not
// the sink's.
cairo_status_t writeToSink(void* sink, const unsigned char* data, unsigned int length) {
    static_cast<Sink*>(sink)->write(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

constexpr double kMetresPerInch = 0.0254;

void writePngBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<Sink*>(png_get_io_ptr(png))->write(reinterpret_cast<const char*>(data), length);
}
// Does nothing but must be given: without a flush function libpng falls back to its own, which
// would treat the Sink pointer as a C FILE.
void flushPng(png_structp) {}

// Encodes image (RGB24) into sink as an 8-bit RGB PNG that says its
// resolution, dpi, in a pHYs chunk; cairo's own writer leaves it out, so
// viewers and printers would take the picture at 72 or 96 ppi.
std::expected<void, std::string> writePng(cairo_surface_t* image, double dpi, Sink& sink) {
    // Completes any pending drawing before the pixels are read directly from memory.
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // One test covers both failures, as info is null too when png could not be made.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return std::unexpected(std::string("cannot draw: out of memory"));
    }
    // Made before the jump point, so that a jump back leaves it whole to be freed.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    // No error handler was given, so libpng reports an error in any call below by jumping back
    // here, which then returns the failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::unexpected(std::string("cannot draw: the PNG could not be encoded"));
    }
    png_set_write_fn(png, &sink, writePngBytes, flushPng);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // pHYs counts whole pixels per metre: 300 dpi is 300 / 0.0254 = 11811.02, written as 11811.
    const auto perMetre = static_cast<png_uint_32>(std::lround(dpi / kMetresPerInch));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const unsigned char* line = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            // RGB24 keeps a pixel in a native 32-bit word, red in bits 16 to 23.
            std::uint32_t pixel;
            std::memcpy(&pixel, line + 4 * static_cast<std::ptrdiff_t>(x), sizeof pixel);
            png_byte* rgb = row.data() + 3 * static_cast<std::size_t>(x);
            // Shifting the word rather than picking its bytes gives the same order on any machine:
            // 0x00FF8000 becomes 255, 128, 0.
            rgb[0] = static_cast<png_byte>(pixel >> 16);
            rgb[1] = static_cast<png_byte>(pixel >> 8);
            rgb[2] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return {};
}

// Keeps cairo's own description of a failure, when there is one.
std::expected<void, std::string> check(cairo_status_t status) {
    if (status == CAIRO_STATUS_SUCCESS) return {};
    return std::unexpected(std::string("cannot draw: ") + cairo_status_to_string(status));
}

}  // namespace

DocumentSurface::DocumentSurface(document::OutputFormat format, double width, double height, double dpi, Sink& sink,
                                 const document::PrinterCorrection& correction)
    : format_(format), dpi_(dpi), sink_(sink), correction_(correction) {
    switch (format) {
    case document::OutputFormat::pdf:
        surface_ = cairo_pdf_surface_create_for_stream(writeToSink, &sink_, width, height);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, kCreator);
        break;
    case document::OutputFormat::svg:
        surface_ = cairo_svg_surface_create_for_stream(writeToSink, &sink_, width, height);
        cairo_svg_surface_set_document_unit(surface_, CAIRO_SVG_UNIT_PT);
        break;
    case document::OutputFormat::png: {
        // At 300 dpi the scale is 4.1667 pixels a point, so a page of 612 × 792 points becomes
        // 2550 × 3300 pixels.
        scale_ = dpi / kPointsPerInch;
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(width * scale_)),
                                              static_cast<int>(std::lround(height * scale_)));
        context_ = cairo_create(surface_);
        setBackPage(false);
        return;
    }
    case document::OutputFormat::escp:
    case document::OutputFormat::unknown:
        // cairo's own surface in error, so that drawing on it does nothing and finish fails.
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0);
        break;
    }
    context_ = cairo_create(surface_);
    setBackPage(false);
}

// Either pointer may already be null, as finish clears them.
DocumentSurface::~DocumentSurface() {
    if (context_ != nullptr) cairo_destroy(context_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

bool DocumentSurface::drawable(document::OutputFormat format) {
    return format == document::OutputFormat::pdf || format == document::OutputFormat::svg ||
           format == document::OutputFormat::png;
}

void DocumentSurface::setPageSize(double width, double height) {
    if (format_ == document::OutputFormat::pdf) cairo_pdf_surface_set_size(surface_, width, height);
}

// Rebuilds the matrix from identity, so repeated calls do not add up. cairo applies the last step
// first: a point is scaled by the correction, then moved, then turned into device units, which
// keeps the offsets in true millimetres. With scaleX 1.01 and offsetX 2 mm, x = 100 points lands
// at 101 + 5.67 = 106.67 points.
void DocumentSurface::setBackPage(bool back) {
    // The drawers keep the context's matrix as they found it, so this one
    // stays in force from page to page.
    cairo_identity_matrix(context_);
    cairo_scale(context_, scale_, scale_);
    const double x = correction_.offsetX + (back ? correction_.backOffsetX : 0.0);
    const double y = correction_.offsetY + (back ? correction_.backOffsetY : 0.0);
    cairo_translate(context_, x * kPointsPerMillimetre, y * kPointsPerMillimetre);
    cairo_scale(context_, correction_.scaleX, correction_.scaleY);
}

void DocumentSurface::showPage() {
    if (format_ == document::OutputFormat::pdf) cairo_show_page(context_);
}

std::expected<void, std::string> DocumentSurface::finish() {
    if (surface_ == nullptr) return std::unexpected(std::string("cannot draw: the document is finished"));
    // Leaves the context and surface in place for the destructor to free.
    if (!drawable(format_)) return std::unexpected(std::string("cannot draw the format ") + document::formatName(format_));
    cairo_destroy(context_);
    context_ = nullptr;
    std::expected<void, std::string> result;
    if (raster()) {
        // A drawing that failed is not encoded, so nothing of it reaches the sink. The surface is
        // not finished first, since that would take its pixels away.
        result = check(cairo_surface_status(surface_));
        if (result) result = writePng(surface_, dpi_, sink_);
    } else {
        // Finishing writes out the rest of the document through writeToSink and can itself fail,
        // so the status is read after it and before the surface is let go.
        cairo_surface_finish(surface_);
        result = check(cairo_surface_status(surface_));
    }
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return result;
}

}  // namespace draw
