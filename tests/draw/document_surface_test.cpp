/*
 * Drives a drawing surface through its life: construct it with a format, a page size in points, a
 * resolution and a sink, draw through its cairo context, then call finish and look at the bytes
 * the sink collected. The output is judged from those bytes alone, by file signatures, PNG header
 * fields, decoded pixels or PDF page boxes. An undrawable format is reported through finish too,
 * so its result is checked in each test before the bytes are.
 */
#include "draw/document_surface.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "support/png_chunks.h"
#include "support/sink_fakes.h"

namespace {

using document::OutputFormat;

// Every drawable format writes its own kind of file, the PNG at dpi.
TEST(DocumentSurface, EachFormatWritesItsKindOfDocument) {
    const std::pair<OutputFormat, std::string> cases[] = {
        {OutputFormat::pdf, "%PDF-"}, {OutputFormat::svg, "<?xml"}, {OutputFormat::png, "\x89PNG"}};
    for (const auto& [format, start] : cases) {
        SCOPED_TRACE(document::formatName(format));
        MemorySink out;
        draw::DocumentSurface surface(format, 72, 36, 100, out);
        EXPECT_EQ(surface.raster(), format == OutputFormat::png);
        cairo_rectangle(surface.context(), 0, 0, 10, 10);
        cairo_fill(surface.context());
        surface.showPage();
        ASSERT_TRUE(surface.finish().has_value());
        EXPECT_EQ(out.bytes().substr(0, start.size()), start);
        // The first finish completed the document, so the surface is spent, even though nothing
        // went wrong before.
        EXPECT_FALSE(surface.finish().has_value()) << "a second finish is a failure, not a second document";
    }
}

// The PNG is the page at dpi and says so: 1 in × 0.5 in at 100 dpi is
// 100 × 50 pixels, at 100 pixels an inch.
TEST(DocumentSurface, APngHasThePagesSizeAtItsResolutionAndSaysIt) {
    const std::pair<double, std::uint32_t> cases[] = {{100, 100}, {300, 300}, {72, 72}, {1200, 1200}};
    for (const auto& [dpi, pixelsPerInch] : cases) {
        SCOPED_TRACE(dpi);
        MemorySink out;
        draw::DocumentSurface surface(OutputFormat::png, 72, 36, dpi, out);
        // No showPage comes first here: for a PNG, finish alone has to write the page.
        ASSERT_TRUE(surface.finish().has_value());
        const std::string& png = out.bytes();
        // Width and height are the big-endian words at offsets 16 and 20, after the 8-byte
        // signature and the header chunk's length and type, so 24 bytes must exist before they are
        // read.
        ASSERT_GE(png.size(), 24u);
        EXPECT_EQ(png_chunks::bigEndian(png, 16), pixelsPerInch);
        EXPECT_EQ(png_chunks::bigEndian(png, 20), pixelsPerInch / 2);
        const std::optional<double> resolution = png_chunks::dotsPerInch(png);
        ASSERT_TRUE(resolution);
        // A PNG stores whole pixels per metre, so the resolution comes back rounded: 72 dpi is
        // 2834.65 a metre, stored as 2835, which reads as 72.009. Rounding costs at most half a
        // pixel per metre, about 0.013 dpi.
        EXPECT_NEAR(*resolution, dpi, 0.02);
    }
}

// The pixels are the page's: what was drawn comes out where it was drawn.
TEST(DocumentSurface, APngHoldsThePixelsDrawn) {
    MemorySink out;
    draw::DocumentSurface surface(OutputFormat::png, 72, 72, 72, out);
    cairo_set_source_rgb(surface.context(), 1, 1, 1);
    cairo_paint(surface.context());
    cairo_set_source_rgb(surface.context(), 1, 0, 0);
    cairo_rectangle(surface.context(), 0, 0, 36, 72);
    cairo_fill(surface.context());
    ASSERT_TRUE(surface.finish().has_value());
    // Read back through cairo's own reader.
    struct Reading {
        const std::string* bytes;
        std::size_t at = 0;
    } reading{&out.bytes()};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            // Cairo takes a plain function pointer, so the lambda captures nothing and its read
            // position travels in the closure.
            auto* r = static_cast<Reading*>(closure);
            if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, r->bytes->data() + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reading);
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    auto pixel = [&](int x, int y) {
        std::uint32_t value;
        std::memcpy(&value, data + y * stride + 4 * x, sizeof value);
        // The top byte is not colour, so it is masked off before comparing.
        return value & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(pixel(60, 60), 0xFFFFFFu);
    cairo_surface_destroy(image);
}

// A PDF holds every page shown, each at the size set for it.
TEST(DocumentSurface, APdfHoldsPagesOfTheirOwnSizes) {
    MemorySink out;
    draw::DocumentSurface surface(OutputFormat::pdf, 72, 36, 300, out);
    surface.showPage();
    // The new size must be set between the two showPage calls: the first page keeps the
    // constructor's 72 by 36.
    surface.setPageSize(144, 288);
    surface.showPage();
    ASSERT_TRUE(surface.finish().has_value());
    EXPECT_NE(out.bytes().find("/MediaBox [ 0 0 72 36 ]"), std::string::npos);
    EXPECT_NE(out.bytes().find("/MediaBox [ 0 0 144 288 ]"), std::string::npos);
}

// Printer bytes are no picture: drawing does nothing, and finish says why.
TEST(DocumentSurface, AFormatThatCannotBeDrawnFailsAtFinish) {
    EXPECT_FALSE(draw::DocumentSurface::drawable(OutputFormat::escp));
    EXPECT_FALSE(draw::DocumentSurface::drawable(OutputFormat::unknown));
    MemorySink out;
    draw::DocumentSurface surface(OutputFormat::escp, 72, 36, 300, out);
    // The context must accept drawing calls even for this format; the error waits for finish and
    // the sink stays empty.
    cairo_paint(surface.context());
    const std::expected<void, std::string> finished = surface.finish();
    ASSERT_FALSE(finished.has_value());
    EXPECT_EQ(finished.error(), "cannot draw the format escp");
    EXPECT_EQ(out.bytes(), "");
}

}  // namespace
