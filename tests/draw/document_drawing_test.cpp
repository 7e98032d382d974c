/*
 * Draws small documents into memory and inspects the bytes. sample builds pages with known
 * measures and settings fills in the drawing options; drawDocument then writes to a MemorySink.
 * PNG output is checked through its header and by decoding it with cairo to look at single pixels,
 * PDF and SVG through telling pieces of their text. Measures are in points, so at 72 dpi one point
 * is one pixel.
 */
#include <cstdint>
#include <string>

#include <cairo.h>
#include <gtest/gtest.h>

#include "draw/document_drawing.h"
#include "draw/font_choice.h"
#include "draw/page_frame.h"
#include "support/font_libraries_environment.h"
#include "support/sink_fakes.h"

namespace {

constexpr const char* kPngSignature = "\x89PNG\r\n\x1a\n";

// One page with a line of text and a solid band of dots one inch wide and
// eight points tall, its top left corner one inch from the paper's.
render::Document sample(int pages = 1) {
    render::Document document;
    document.width = 612;
    document.height = 792;
    // Needs at least one page, since the first is filled below; any further pages stay blank.
    document.pages.resize(static_cast<std::size_t>(pages));
    render::Page& page = document.pages[0];
    render::TextRun run;
    run.x = 18;
    run.baseline = 20;
    run.cellWidth = 7.2;
    run.text = U"Hello ÇüÅ";
    page.runs.push_back(run);
    render::DotBand band;
    band.x = 72;
    band.top = 72;
    // 60 columns of 1.2 points make the band 72 points wide, and 8 rows of 1 point make it 8 tall.
    band.columnPitch = 1.2;
    band.rowPitch = 1;
    band.rows = 8;
    band.columns = 60;
    // One byte per column with its eight bits set, one for each of the 8 rows, which makes the
    // band solid.
    band.dots.assign(60, 0xff);
    page.bands.push_back(band);
    // Spans the text and the band, from 18 to 144 across and 13 to 80 down: 126 by 67 points, the
    // size the crop cases start from.
    page.extent.add(18, 13, 144, 80);
    return document;
}

draw::DrawSettings settings(document::OutputFormat format, double dpi = draw::kDefaultDpi, bool crop = false) {
    draw::DrawSettings s;
    s.format = format;
    s.dpi = dpi;
    s.family = draw::kDefaultFont;
    s.crop = crop;
    return s;
}

// Reads big-endian 32 bits at offset.
std::uint32_t bigEndian(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    // The cast keeps bytes above 0x7f from being sign-extended into the higher bits. The bytes 00
    // 00 02 64 give 2 * 256 + 100 = 612.
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

struct PngReader {
    // A reference, so the string must outlive the reader.
    const std::string& bytes;
    std::size_t position = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    // cairo expects exactly length bytes or an error; a short copy would leave part of its buffer
    // unset.
    if (reader->position + length > reader->bytes.size()) return CAIRO_STATUS_READ_ERROR;
    reader->bytes.copy(reinterpret_cast<char*>(data), length, reader->position);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

// Whether the pixel at (x, y) of a PNG is black (true) or white (false).
bool blackAt(const std::string& png, int x, int y) {
    PngReader reader{png};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(readPng, &reader);
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Rows are stride bytes apart, which may be more than the width times 4, and a pixel takes 4
    // bytes. The value is copied out before the surface that owns the memory is destroyed.
    const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(pixels + y * stride + x * 4);
    cairo_surface_destroy(image);
    // The mask drops the top byte, which holds alpha or nothing, and compares red, green and blue.
    // Any shade other than pure black counts as not black.
    return (pixel & 0xffffff) == 0;
}

TEST(DocumentDrawing, PngSizeFollowsTheDpiAndTheCrop) {
    struct SizeCase {
        double dpi;
        bool crop;
        std::uint32_t width;
        std::uint32_t height;
    };
    // Padding and margin are added on both sides, hence the factor of two.
    const double around = 2 * (draw::kCutPadding + draw::kCropMargin);
    // Pixels are points times dpi / 72, so 612 points at 100 dpi make 850. A cropped page starts
    // from the extent plus the border, and at 144 dpi both double.
    const SizeCase cases[] = {
        {72, false, 612, 792},
        {100, false, 850, 1100},
        {300, false, 2550, 3300},
        {72, true, static_cast<std::uint32_t>(126 + around), static_cast<std::uint32_t>(67 + around)},
        {144, true, static_cast<std::uint32_t>(2 * (126 + around)), static_cast<std::uint32_t>(2 * (67 + around))},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi" << (c.crop ? ", cropped" : ""));
        MemorySink out;
        const Expected<void> drawn = draw::drawDocument(sample(), settings(document::OutputFormat::png, c.dpi, c.crop), out);
        ASSERT_TRUE(drawn) << drawn.error();
        ASSERT_EQ(out.bytes().compare(0, 8, kPngSignature), 0);
        // The PNG header follows 8 signature bytes, 4 of length and 4 of type, which puts the
        // width at byte 16 and the height at 20.
        EXPECT_EQ(bigEndian(out.bytes(), 16), c.width);
        EXPECT_EQ(bigEndian(out.bytes(), 20), c.height);
        // Drawing fills the sink but leaves it undelivered, even on success.
        EXPECT_FALSE(out.delivered());
    }
}

// At 72 dpi a pixel is a point: the band covers x 72..144 and y 72..80, on white paper.
TEST(DocumentDrawing, DotsAtTheirTrueSizeAndPosition) {
    MemorySink out;
    ASSERT_TRUE(draw::drawDocument(sample(), settings(document::OutputFormat::png, 72), out));
    // One pixel just inside the top left corner and the last one at the bottom right, so a band
    // drawn too small or shifted is noticed.
    EXPECT_TRUE(blackAt(out.bytes(), 73, 73));
    EXPECT_TRUE(blackAt(out.bytes(), 143, 79));
    // Points just right of, below and left of the band, then one far out on blank paper.
    EXPECT_FALSE(blackAt(out.bytes(), 145, 75));
    EXPECT_FALSE(blackAt(out.bytes(), 100, 81));
    EXPECT_FALSE(blackAt(out.bytes(), 70, 75));
    EXPECT_FALSE(blackAt(out.bytes(), 300, 400));
}

TEST(DocumentDrawing, PdfAndSvgStartAsTheirFormats) {
    struct FormatCase {
        document::OutputFormat format;
        std::string start;
    };
    const FormatCase cases[] = {
        {document::OutputFormat::pdf, "%PDF-"},
        {document::OutputFormat::svg, "<?xml"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(document::formatName(c.format));
        MemorySink out;
        const Expected<void> drawn = draw::drawDocument(sample(2), settings(c.format), out);
        ASSERT_TRUE(drawn) << drawn.error();
        EXPECT_EQ(out.bytes().compare(0, c.start.size(), c.start), 0);
    }
}

TEST(DocumentDrawing, PdfHasAPagePerPage) {
    MemorySink out;
    ASSERT_TRUE(draw::drawDocument(sample(3), settings(document::OutputFormat::pdf), out));
    // A PDF's page tree stores the number of pages as /Count, so a text search is enough. Two of
    // the three pages are blank and must still be counted.
    EXPECT_NE(out.bytes().find("/Count 3"), std::string::npos);
}

TEST(DocumentDrawing, OtherFormatsAreRefused) {
    for (document::OutputFormat format : {document::OutputFormat::escp, document::OutputFormat::unknown}) {
        SCOPED_TRACE(document::formatName(format));
        MemorySink out;
        const Expected<void> drawn = draw::drawDocument(sample(), settings(format), out);
        ASSERT_FALSE(drawn);
        EXPECT_EQ(drawn.error(), std::string("cannot draw the format ") + document::formatName(format));
        // The refusal comes before anything is written, so the sink stays empty.
        EXPECT_EQ(out.bytes(), "");
    }
}

}  // namespace
