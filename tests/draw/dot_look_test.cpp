// The dot look drawn and looked at: sampled shapes, then PNGs read back as
// spots of ink, which must be round dots at the head's pitches.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>

#include "draw/document_drawing.h"
#include "draw/dot_faces.h"
#include "draw/dot_grid.h"
#include "draw/dot_look.h"
#include "draw/font_choice.h"
#include "draw/page_frame.h"
#include "render/interpreter.h"
#include "support/sink_fakes.h"
#include "support/ink_spots.h"

namespace {

using test_support::InkSpot;

// Pixels per point at the resolution the pictures are read at: 1/120 in is 10 pixels.
constexpr double kDpi = 1200;
constexpr double kScale = kDpi / 72;
// The 9-pin head: columns 1/120 in apart at pica, rows 1/72 in, dots of about 0.3 mm.
constexpr double kColumn = 0.6;
constexpr double kRow = 1.0;
constexpr double kDot = 0.3 / 25.4 * 72;
constexpr double kPica = 7.2;

// The struck dots of c at pica, row after row, as text: 'o' a dot, '.' none.
std::vector<std::string> struckShape(char32_t c, bool italic = false) {
    const draw::FontFaces fonts(draw::chooseFont(draw::kDefaultFont).family);
    draw::DotMode mode;
    mode.cellWidth = kPica;
    mode.italic = italic;
    const draw::DotGrid grid = draw::gridFor(mode);
    const std::vector<bool> struck = draw::struckDots(draw::sampleCharacter(c, grid, mode, fonts));
    std::vector<std::string> rows(static_cast<std::size_t>(grid.rows()), std::string(static_cast<std::size_t>(grid.columns), '.'));
    for (int r = 0; r < grid.rows(); ++r) {
        for (int col = 0; col < grid.columns; ++col) {
            if (struck[static_cast<std::size_t>(r * grid.columns + col)]) rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] = 'o';
        }
    }
    return rows;
}

// The columns of rows that hold a dot.
std::vector<int> inkedColumns(const std::vector<std::string>& rows) {
    std::vector<int> columns;
    for (std::size_t col = 0; !rows.empty() && col < rows[0].size(); ++col) {
        for (const std::string& row : rows) {
            if (row[col] == 'o') {
                columns.push_back(static_cast<int>(col));
                break;
            }
        }
    }
    return columns;
}

TEST(DotShapes, CharactersSampledOnTheNinePinGrid) {
    // Rows 0-6 stand above the baseline, 7 and 8 below it.
    const std::vector<std::string> space = struckShape(U' ');
    ASSERT_EQ(space.size(), 9u);
    for (const std::string& row : space) EXPECT_EQ(row, "............");

    const std::vector<std::string> bar = struckShape(U'|');
    EXPECT_EQ(inkedColumns(bar).size(), 1u) << ::testing::PrintToString(bar);

    const std::vector<std::string> h = struckShape(U'H');
    EXPECT_EQ(inkedColumns(h).size() >= 2, true) << ::testing::PrintToString(h);
    EXPECT_EQ(h[7], "............");
    EXPECT_EQ(h[8], "............");
    EXPECT_NE(h[0], "............");
    // Two stems, one column each, and the crossbar between them every other column.
    std::size_t stemRows = 0;
    for (const std::string& row : h) stemRows += std::count(row.begin(), row.end(), 'o') == 2 ? 1 : 0;
    EXPECT_GE(stemRows, 5u) << ::testing::PrintToString(h);

    const std::vector<std::string> g = struckShape(U'g');
    EXPECT_TRUE(g[7] != "............" || g[8] != "............") << ::testing::PrintToString(g);

    // Slanted stems: the italic H's left stem stands further right at the top than at the baseline.
    const std::vector<std::string> slanted = struckShape(U'H', true);
    ASSERT_NE(slanted[0].find('o'), std::string::npos) << ::testing::PrintToString(slanted);
    ASSERT_NE(slanted[6].find('o'), std::string::npos) << ::testing::PrintToString(slanted);
    EXPECT_GT(slanted[0].find('o'), slanted[6].find('o')) << ::testing::PrintToString(slanted);
}

draw::DrawSettings dotSettings(document::Look look = document::Look::dots, document::OutputFormat format = document::OutputFormat::png) {
    draw::DrawSettings s;
    s.format = format;
    s.dpi = kDpi;
    s.family = draw::chooseFont(draw::kDefaultFont).family;
    s.crop = true;
    s.look = look;
    return s;
}

std::string drawn(const render::Document& document, const draw::DrawSettings& settings) {
    MemorySink out;
    const std::expected<void, std::string> drawn = draw::drawDocument(document, settings, out);
    EXPECT_TRUE(drawn) << drawn.error();
    return out.bytes();
}

struct PngReader {
    const std::string& bytes;
    std::size_t position = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->position + length > reader->bytes.size()) return CAIRO_STATUS_READ_ERROR;
    reader->bytes.copy(reinterpret_cast<char*>(data), length, reader->position);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

test_support::GreyPicture grey(const std::string& png) {
    PngReader reader{png};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(readPng, &reader);
    test_support::GreyPicture picture;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        picture.width = cairo_image_surface_get_width(image);
        picture.height = cairo_image_surface_get_height(image);
        const unsigned char* pixels = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(pixels + y * stride + x * 4);
                picture.pixels.push_back(static_cast<std::uint8_t>((pixel >> 8) & 0xff));
            }
        }
    }
    cairo_surface_destroy(image);
    return picture;
}

// A stream's first page in the dot look, read back as spots, with the
// position of the first run's cell and baseline in pixels of the picture.
struct DotPicture {
    std::vector<InkSpot> spots;
    double cellLeft = 0;
    double baseline = 0;
};

DotPicture dotPicture(const std::string& stream) {
    const render::CodePages characters;
    const render::Document document = render::interpret(stream, characters);
    DotPicture picture;
    const render::Page& page = document.pages.front();
    if (page.runs.empty()) {
        ADD_FAILURE() << "nothing printed";
        return picture;
    }
    const draw::PageFrame frame = draw::frameFor(page, document, true);
    picture.cellLeft = (page.runs.front().x - frame.left) * kScale;
    picture.baseline = (page.runs.front().baseline - frame.top) * kScale;
    picture.spots = test_support::inkSpots(grey(drawn(document, dotSettings())));
    // The cut marks are ink too, but not dots: long and thin.
    std::erase_if(picture.spots, [](const InkSpot& s) { return s.width() > 4 * kDot * kScale || s.height() > 4 * kDot * kScale; });
    return picture;
}

// How far v is from the nearest whole multiple of pitch past origin, in pitches.
double offGrid(double v, double origin, double pitch) {
    const double steps = (v - origin) / pitch;
    return std::abs(steps - std::round(steps));
}

TEST(DotLook, CharactersAreRoundDotsOnTheHeadsGrid) {
    // Shapes whose dots all stand apart: stems one column wide, bars every other column.
    const DotPicture picture = dotPicture("\x1b@H-+=T");
    ASSERT_GT(picture.spots.size(), 20u);
    const double dot = kDot * kScale;
    for (const InkSpot& spot : picture.spots) {
        SCOPED_TRACE(testing::Message() << "spot at " << spot.x << ", " << spot.y);
        EXPECT_NEAR(spot.width(), dot, 2.5);
        EXPECT_NEAR(spot.height(), dot, 2.5);
        EXPECT_GT(spot.fill(), 0.65);  // a disc fills pi/4 of its box, a square all of it
        EXPECT_LT(spot.fill(), 0.88);
        // Centres on the columns 1/120 in apart and the rows 1/72 in apart, in the middle of their places.
        EXPECT_LT(offGrid(spot.x, picture.cellLeft + kColumn * kScale / 2, kColumn * kScale), 0.1);
        EXPECT_LT(offGrid(spot.y, picture.baseline + kRow * kScale / 2, kRow * kScale), 0.1);
    }
}

// The spots of a row of hyphens in a mode set by the commands before it.
std::vector<InkSpot> hyphenDots(const std::string& mode) {
    return dotPicture("\x1b@" + mode + "---").spots;
}

TEST(DotLook, EffectsWidenOrLengthenEveryDot) {
    const std::vector<InkSpot> plain = hyphenDots("");
    const std::vector<InkSpot> emphasised = hyphenDots("\x1b" "E");
    const std::vector<InkSpot> doubleStruck = hyphenDots("\x1bG");
    const std::vector<InkSpot> wide = hyphenDots("\x1bW1");
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(emphasised.size(), plain.size());
    // The hyphen's dots every other column, 1/60 in apart.
    for (std::size_t i = 1; i < plain.size(); ++i) {
        EXPECT_NEAR(std::fmod(plain[i].x - plain[0].x, 2 * kColumn * kScale), 0, 0.5) << i;
    }
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(i);
        // Emphasised: each dot again half a column (1/240 in) to the right.
        EXPECT_NEAR(emphasised[i].width() - plain[i].width(), kColumn / 2 * kScale, 1.5);
        EXPECT_NEAR(emphasised[i].height(), plain[i].height(), 1.5);
        EXPECT_NEAR(emphasised[i].x - plain[i].x, kColumn / 4 * kScale, 1.0);
    }
    // Double strike: each dot again 1/216 in lower, in the second pass.
    ASSERT_EQ(doubleStruck.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(doubleStruck[i].height() - plain[i].height(), 72.0 / 216 * kScale, 1.5) << i;
        EXPECT_NEAR(doubleStruck[i].width(), plain[i].width(), 1.5) << i;
    }
    // Double width: each dot again one column to the right, in cells twice as wide.
    ASSERT_EQ(wide.size(), plain.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        EXPECT_NEAR(wide[i].width() - plain[i].width(), kColumn * kScale, 1.5) << i;
    }
    EXPECT_NEAR(wide.back().x - wide.front().x, 2 * (plain.back().x - plain.front().x) + kColumn * kScale * 0, kColumn * kScale * 2.5);
}

TEST(DotLook, UnderlineIsARowOfDotsOnTheLowestPin) {
    const DotPicture picture = dotPicture("\x1b@\x1b-1AB");
    std::vector<double> xs;
    for (const InkSpot& spot : picture.spots) {
        if (std::abs(spot.y - (picture.baseline + 1.5 * kRow * kScale)) < 1.0) xs.push_back(spot.x);
    }
    // Two pica cells: 24 columns, a dot on every other one.
    ASSERT_EQ(xs.size(), 12u);
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 2 * kColumn * kScale, 1.0);
}

TEST(DotLook, GraphicsAreDotsToo) {
    render::Document document;
    document.width = 612;
    document.height = 792;
    document.pages.resize(1);
    render::DotBand band;
    band.x = 72;
    band.top = 72;
    band.columnPitch = 1.2;  // 60 dots per inch across
    band.rowPitch = 1;
    band.rows = 8;
    band.columns = 10;
    band.dots.assign(10, 0xa5);  // rows 0, 2, 5 and 7
    document.pages[0].bands.push_back(band);
    document.pages[0].extent.add(72, 72, 84, 80);
    const std::vector<InkSpot> spots = test_support::inkSpots(grey(drawn(document, dotSettings())));
    std::vector<InkSpot> dots;
    for (const InkSpot& spot : spots) {
        if (spot.width() < 4 * kDot * kScale && spot.height() < 4 * kDot * kScale) dots.push_back(spot);
    }
    ASSERT_EQ(dots.size(), 40u);
    const draw::PageFrame frame = draw::frameFor(document.pages[0], document, true);
    for (const InkSpot& spot : dots) {
        EXPECT_NEAR(spot.width(), kDot * kScale, 2.5);
        EXPECT_GT(spot.fill(), 0.65);
        EXPECT_LT(offGrid(spot.x, (72.6 - frame.left) * kScale, 1.2 * kScale), 0.05);
    }
}

// Every height of band: each column byte is one glyph of dots, and the rows
// a band does not have print nothing even when their bits are set.
TEST(DotLook, GraphicsOfEveryHeightPrintTheirRowsOnly) {
    struct HeightCase {
        const char* name;
        int rows;
        double rowPitch;
        std::vector<std::uint8_t> column;  // the bytes of each of the two columns
        std::vector<int> dotRows;          // the rows that print
    };
    const std::vector<HeightCase> cases = {
        {"8 dots", 8, 1.0, {0x81}, {0, 7}},
        {"9 dots: the second byte's top bit only", 9, 1.0, {0xaa, 0xff}, {0, 2, 4, 6, 8}},
        {"24 dots", 24, 0.4, {0x80, 0x08, 0x01}, {0, 12, 23}},
        {"a raster band of 3 rows", 3, 0.4, {0xbf}, {0, 2}},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        render::Document document;
        document.width = 612;
        document.height = 792;
        document.pages.resize(1);
        render::DotBand band;
        band.x = 72;
        band.top = 72;
        band.columnPitch = 3.6;  // 20 per inch: the columns' dots stand well apart
        band.rowPitch = c.rowPitch;
        band.rows = c.rows;
        band.columns = 2;
        for (int i = 0; i < 2; ++i) band.dots.insert(band.dots.end(), c.column.begin(), c.column.end());
        document.pages[0].bands.push_back(band);
        document.pages[0].extent.add(72, 72, 72 + 7.2, 72 + c.rowPitch * c.rows);
        const draw::PageFrame frame = draw::frameFor(document.pages[0], document, true);
        const std::vector<InkSpot> spots = test_support::inkSpots(grey(drawn(document, dotSettings())));
        std::vector<InkSpot> dots;
        for (const InkSpot& spot : spots) {
            if (spot.width() < 4 * kDot * kScale && spot.height() < 4 * kDot * kScale) dots.push_back(spot);
        }
        ASSERT_EQ(dots.size(), 2 * c.dotRows.size());
        for (const InkSpot& spot : dots) {
            // Centred in a column, and in one of the rows that print.
            EXPECT_LT(offGrid(spot.x, (72 + 1.8 - frame.left) * kScale, 3.6 * kScale), 0.05);
            const double row = (spot.y / kScale + frame.top - 72) / c.rowPitch - 0.5;
            const bool printedRow =
                std::any_of(c.dotRows.begin(), c.dotRows.end(), [&](int r) { return std::abs(row - r) < 0.1; });
            EXPECT_TRUE(printedRow) << row;
        }
    }
}

TEST(DotLook, TheHeadIsTheRunsOrTheGraphicsOnes) {
    render::Document document;
    EXPECT_EQ(draw::pinsOf(document), render::kNinePins);
    document.pages.resize(2);
    render::DotBand band;
    band.rowPitch = 1;  // 1/72 in: a 9-pin head's graphics
    document.pages[0].bands.push_back(band);
    EXPECT_EQ(draw::pinsOf(document), render::kNinePins);
    band.rowPitch = 72.0 / 180;
    document.pages[1].bands.push_back(band);
    EXPECT_EQ(draw::pinsOf(document), render::kTwentyFourPins);
    render::TextRun run;
    run.style.pins = render::kNinePins;
    document.pages[1].runs.push_back(run);
    EXPECT_EQ(draw::pinsOf(document), render::kNinePins);
}

TEST(DotLook, TheSameStreamGivesTheSamePictureAndLeavesTheCleanLookAlone) {
    const render::CodePages characters;
    const render::Document document = render::interpret("\x1b@Same \x1b" "Edots\x1b" "F\r\n\x1bW1twice", characters);
    // A PDF differs in its creation time, an SVG in its ids; the pixels do not.
    for (document::OutputFormat format : {document::OutputFormat::png}) {
        SCOPED_TRACE(document::formatName(format));
        draw::DrawSettings dots = dotSettings(document::Look::dots, format);
        dots.dpi = 150;
        draw::DrawSettings clean = dots;
        clean.look = document::Look::clean;
        const std::string cleanFirst = drawn(document, clean);
        const std::string dotsFirst = drawn(document, dots);
        EXPECT_EQ(drawn(document, dots), dotsFirst);
        // Drawing dots leaves nothing behind that changes the clean look.
        EXPECT_EQ(drawn(document, clean), cleanFirst);
        EXPECT_NE(dotsFirst, cleanFirst);
    }
}

}  // namespace
