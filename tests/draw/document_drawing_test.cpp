#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>

#include "draw/document_drawing.h"
#include "draw/font_choice.h"
#include "draw/page_drawing.h"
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

// A PNG read once, to look at many of its pixels.
class PngPicture {
public:
    explicit PngPicture(const std::string& png) {
        PngReader reader{png};
        image_ = cairo_image_surface_create_from_png_stream(readPng, &reader);
        EXPECT_EQ(cairo_surface_status(image_), CAIRO_STATUS_SUCCESS);
    }
    ~PngPicture() { cairo_surface_destroy(image_); }
    PngPicture(const PngPicture&) = delete;
    PngPicture& operator=(const PngPicture&) = delete;

    // Whether the pixel at (x, y) is black.
    bool black(int x, int y) const {
        const unsigned char* pixels = cairo_image_surface_get_data(image_);
        const int stride = cairo_image_surface_get_stride(image_);
        return (*reinterpret_cast<const std::uint32_t*>(pixels + y * stride + x * 4) & 0xffffff) == 0;
    }

private:
    cairo_surface_t* image_ = nullptr;
};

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
    const double around = 2 * (draw::kCutPadding + draw::kCropMargin);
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
        const std::expected<void, std::string> drawn = draw::drawDocument(sample(), settings(document::OutputFormat::png, c.dpi, c.crop), out);
        ASSERT_TRUE(drawn) << drawn.error();
        ASSERT_EQ(out.bytes().compare(0, 8, kPngSignature), 0);
        EXPECT_EQ(bigEndian(out.bytes(), 16), c.width);
        EXPECT_EQ(bigEndian(out.bytes(), 20), c.height);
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

// A band of columns x rows whose dots are random, the same each run.
render::DotBand randomBand(int columns, int rows, unsigned seed) {
    render::DotBand band;
    band.x = 72;
    band.top = 72;
    band.columnPitch = 0.3;
    band.rowPitch = 1;
    band.rows = rows;
    band.columns = columns;
    std::mt19937 random(seed);
    band.dots.resize(static_cast<std::size_t>(columns * render::bytesPerColumn(rows)));
    for (std::uint8_t& dots : band.dots) dots = static_cast<std::uint8_t>(random());
    return band;
}

// The clean look draws a band as a 1-bit image of a pixel per dot: every
// pixel is its dot, across the words the image's rows are packed in and in
// the last byte of a column that is not all rows.
TEST(BandMask, APixelPerDot) {
    struct MaskCase {
        const char* name;
        int columns;
        int rows;
    };
    const MaskCase cases[] = {
        {"8 dots, less than a word", 7, 8},
        {"8 dots over several words", 100, 8},
        {"9 dots: two bytes a column, one row of the second", 33, 9},
        {"24 dots", 65, 24},
        {"a raster band of 3 rows", 40, 3},
        {"one dot", 1, 1},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::DotBand band = randomBand(c.columns, c.rows, static_cast<unsigned>(c.columns * c.rows));
        cairo_surface_t* mask = draw::bandMask(band);
        ASSERT_NE(mask, nullptr);
        ASSERT_EQ(cairo_image_surface_get_format(mask), CAIRO_FORMAT_A1);
        ASSERT_EQ(cairo_image_surface_get_width(mask), c.columns);
        ASSERT_EQ(cairo_image_surface_get_height(mask), c.rows);
        // Drawn onto an 8-bit alpha image, each pixel reads 255 or 0, whatever the bit order of A1.
        cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_A8, c.columns, c.rows);
        cairo_t* context = cairo_create(alpha);
        cairo_set_source_surface(context, mask, 0, 0);
        cairo_paint(context);
        cairo_destroy(context);
        cairo_surface_flush(alpha);
        const unsigned char* pixels = cairo_image_surface_get_data(alpha);
        const int stride = cairo_image_surface_get_stride(alpha);
        int wrong = 0;
        for (int row = 0; row < c.rows; ++row) {
            for (int column = 0; column < c.columns; ++column) {
                if ((pixels[row * stride + column] == 255) != band.dot(column, row)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
        cairo_surface_destroy(alpha);
        cairo_surface_destroy(mask);
    }
    // Nothing to draw: no image.
    render::DotBand empty = randomBand(0, 8, 1);
    EXPECT_EQ(draw::bandMask(empty), nullptr);
    empty = randomBand(4, 0, 1);
    EXPECT_EQ(draw::bandMask(empty), nullptr);
}

// 240 dots per inch drawn at 720 dpi: three pixels a column, exactly in
// place, so alternate columns are stripes of three black and three white pixels.
TEST(DocumentDrawing, DotsOfAFineBandStayInTheirPlaces) {
    render::Document document = sample();
    // A small sheet, so that the picture is small at 720 dpi.
    document.width = 160;
    document.height = 120;
    render::DotBand& band = document.pages[0].bands[0];
    band.columnPitch = 0.3;
    band.columns = 40;
    band.dots.assign(40, 0);
    for (std::size_t column = 0; column < 40; column += 2) band.dots[column] = 0xff;
    MemorySink out;
    ASSERT_TRUE(draw::drawDocument(document, settings(document::OutputFormat::png, 720), out));
    const PngPicture picture(out.bytes());
    // The band's left edge is 72 points in: pixel 720; its rows fill pixels 720 to 799.
    for (int x = 718; x < 720 + 40 * 3 + 2; ++x) {
        SCOPED_TRACE(x);
        const int column = (x - 720) / 3;
        const bool inked = x >= 720 && column < 40 && column % 2 == 0;
        EXPECT_EQ(picture.black(x, 760), inked);
    }
    EXPECT_TRUE(picture.black(720, 720));
    EXPECT_TRUE(picture.black(720, 799));
    EXPECT_FALSE(picture.black(720, 800));
    EXPECT_FALSE(picture.black(720, 719));
}

// A band is one image in a PDF, a 1-bit mask of the band's own columns and
// rows, so a PDF of random dots is about the size of the dots; a band
// without a dot is no image at all.
TEST(DocumentDrawing, APdfKeepsABandAsOneImageMask) {
    render::Document withoutBands = sample();
    withoutBands.pages[0].bands.clear();
    MemorySink text;
    ASSERT_TRUE(draw::drawDocument(withoutBands, settings(document::OutputFormat::pdf), text));
    render::Document document = sample();
    document.pages[0].bands[0] = randomBand(1920, 8, 7);
    render::DotBand blank = randomBand(1920, 8, 8);
    blank.top = 200;
    blank.dots.assign(blank.dots.size(), 0);
    document.pages[0].bands.push_back(blank);
    MemorySink out;
    ASSERT_TRUE(draw::drawDocument(document, settings(document::OutputFormat::pdf), out));
    const std::string& pdf = out.bytes();
    std::size_t masks = 0;
    for (std::size_t at = pdf.find("/ImageMask true"); at != std::string::npos; at = pdf.find("/ImageMask true", at + 1)) ++masks;
    EXPECT_EQ(masks, 1u);
    EXPECT_NE(pdf.find("/Width 1920"), std::string::npos);
    EXPECT_NE(pdf.find("/Height 8"), std::string::npos);
    // 1920 columns of one byte: the band adds less than three times its bytes.
    EXPECT_LT(pdf.size(), text.bytes().size() + 3 * 1920);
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
        const std::expected<void, std::string> drawn = draw::drawDocument(sample(2), settings(c.format), out);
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
        const std::expected<void, std::string> drawn = draw::drawDocument(sample(), settings(format), out);
        ASSERT_FALSE(drawn);
        EXPECT_EQ(drawn.error(), std::string("cannot draw the format ") + document::formatName(format));
        EXPECT_EQ(out.bytes(), "");
    }
}

}  // namespace
