#include "draw/document_surface.h"

#include <string>

#include <gtest/gtest.h>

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
        ASSERT_TRUE(surface.finish().hasValue());
        EXPECT_EQ(out.bytes().substr(0, start.size()), start);
        EXPECT_FALSE(surface.finish().hasValue()) << "a second finish is a failure, not a second document";
    }
}

// The PNG is the page at dpi: 1 in × 0.5 in at 100 dpi is 100 × 50 pixels.
TEST(DocumentSurface, APngHasThePagesSizeAtItsResolution) {
    MemorySink out;
    draw::DocumentSurface surface(OutputFormat::png, 72, 36, 100, out);
    ASSERT_TRUE(surface.finish().hasValue());
    const std::string& png = out.bytes();
    ASSERT_GE(png.size(), 24u);
    const auto bigEndian = [&png](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(bigEndian(16), 100);
    EXPECT_EQ(bigEndian(20), 50);
}

// A PDF holds every page shown, each at the size set for it.
TEST(DocumentSurface, APdfHoldsPagesOfTheirOwnSizes) {
    MemorySink out;
    draw::DocumentSurface surface(OutputFormat::pdf, 72, 36, 300, out);
    surface.showPage();
    surface.setPageSize(144, 288);
    surface.showPage();
    ASSERT_TRUE(surface.finish().hasValue());
    EXPECT_NE(out.bytes().find("/MediaBox [ 0 0 72 36 ]"), std::string::npos);
    EXPECT_NE(out.bytes().find("/MediaBox [ 0 0 144 288 ]"), std::string::npos);
}

// Printer bytes are no picture: drawing does nothing, and finish says why.
TEST(DocumentSurface, AFormatThatCannotBeDrawnFailsAtFinish) {
    EXPECT_FALSE(draw::DocumentSurface::drawable(OutputFormat::escp));
    EXPECT_FALSE(draw::DocumentSurface::drawable(OutputFormat::unknown));
    MemorySink out;
    draw::DocumentSurface surface(OutputFormat::escp, 72, 36, 300, out);
    cairo_paint(surface.context());
    const Expected<void> finished = surface.finish();
    ASSERT_FALSE(finished.hasValue());
    EXPECT_EQ(finished.error(), "cannot draw the format escp");
    EXPECT_EQ(out.bytes(), "");
}

}  // namespace
