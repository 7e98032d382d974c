// Graphics each printer draws: raster bands (ESC .), the 8-dot densities of
// a 24-pin head, reassigned densities (ESC ?), and the user-defined
// characters each head reads (ESC &).

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_test_support.h"
#include "support/escp_commands.h"

namespace {

using namespace render_test;
using namespace sent;
using sent::bytes;

// A row of 10 columns takes 2 bytes, the leftmost dot in the highest bit. 0x80 sets column 0 and
// 0x40 in the second byte column 9; the last 6 bits are padding. A density of 20 is 20/3600 inch,
// 0.4 points.
TEST(InterpreterRaster, PlainBandIsDrawnAndThePositionMovesPastIt) {
    // Two rows of ten columns at 180 dpi: the first has its outer dots, the second all.
    const std::string band = raster(0, 20, 20, 2, 10, bytes({0x80, 0x40, 0xff, 0xc0}));
    const render::Document document = print(band + "A", twentyFourPin());
    const render::Page& page = document.pages[0];
    ASSERT_EQ(page.bands.size(), 1u);
    const render::DotBand& dots = page.bands[0];
    EXPECT_EQ(dots.rows, 2);
    EXPECT_EQ(dots.columns, 10);
    EXPECT_NEAR(dots.columnPitch, 0.4, kTolerance);
    EXPECT_NEAR(dots.rowPitch, 0.4, kTolerance);
    for (int column = 0; column < 10; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(dots.dot(column, 0), column == 0 || column == 9);
        EXPECT_TRUE(dots.dot(column, 1));
    }
    // A column outside the band reads as no dot.
    EXPECT_FALSE(dots.dot(10, 1));
    // Ten columns of 0.4 points move the head 4 points on.
    EXPECT_NEAR(placed(document, U"A").x, kOffset + 4.0, kTolerance);
}

TEST(InterpreterRaster, RunLengthBands) {
    struct RunCase {
        const char* name;
        std::string data;
        std::vector<bool> row;  // the dots of the one row of 24 columns
    };
    const std::vector<bool> alternate = {true, false, true, false, true, false, true, false, true, false, true, false,
                                         true, false, true, false, true, false, true, false, true, false, true, false};
    std::vector<bool> literal(24, false);
    // Byte 0x80 sets the first of its 8 columns and 0x01 the last, so 0x80, 0x01, 0x01 give
    // columns 0, 15 and 23.
    literal[0] = literal[15] = literal[23] = true;
    const std::vector<RunCase> cases = {
        {"one byte three times", bytes({0xfe, 0xaa}), alternate},
        {"three bytes as they are", bytes({0x02, 0x80, 0x01, 0x01}), literal},
        {"a literal then a repeat", bytes({0x00, 0x80, 0xff, 0x01, 0x00, 0x01}), literal},
    };
    // A count byte below 0x80 announces that many bytes plus one as they are; a high one repeats
    // the next byte 257 minus its value times. 0xfe gives 3 copies of 0xaa, 0x00 one literal byte
    // and 0xff two copies. All three cases fill the 3 bytes of the row.
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = print(raster(1, 10, 10, 1, 24, c.data) + "A", twentyFourPin());
        ASSERT_EQ(document.pages[0].bands.size(), 1u);
        const render::DotBand& dots = document.pages[0].bands[0];
        EXPECT_NEAR(dots.columnPitch, 0.2, kTolerance);
        for (int column = 0; column < 24; ++column) EXPECT_EQ(dots.dot(column, 0), c.row[static_cast<std::size_t>(column)]) << column;
        // The text shows that the decoder stopped at the end of the row: a byte too few or too
        // many would reach the text.
        EXPECT_EQ(runTexts(document), "A");
    }
}

TEST(InterpreterRaster, WhatIsNotDrawn) {
    const std::vector<std::pair<const char*, render::Document>> cases = {
        {"the 9-pin printer skips ESC .", print(raster(0, 20, 20, 1, 8, bytes({0xff})) + "A")},
        {"an unknown compression", print(raster(2, 20, 20, 1, 8, "") + "A", twentyFourPin())},
        {"no rows", print(raster(0, 20, 20, 0, 8, "") + "A", twentyFourPin())},
        {"no density", print(raster(0, 0, 20, 1, 8, bytes({0xff})) + "A", twentyFourPin())},
    };
    // A command that draws nothing must still consume its parameters and data, or they would print
    // ahead of the "A".
    for (const auto& [name, document] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(document.pages[0].bands.empty());
        EXPECT_EQ(runTexts(document), "A");
    }
    // Columns past the right margin are dropped; the rest are drawn.
    const render::Document wide = print(raster(0, 20, 20, 1, 4000, std::string(500, '\xff')) + "\rA", twentyFourPin());
    ASSERT_EQ(wide.pages[0].bands.size(), 1u);
    // The 4000 columns need 500 bytes, but an 8-inch line at 180 dpi holds only 1440.
    EXPECT_EQ(wide.pages[0].bands[0].columns, 8 * 180);
}

TEST(InterpreterGraphics, EightDotGraphicsAndReassignedDensities) {
    const std::string column = bytes({0xff});
    struct DensityCase {
        const char* name;
        std::string stream;
        double columnPitch;
        double rowPitch;
        bool twentyFour = false;
    };
    // Pitches are 72 divided by the dpi: 60 gives 1.2 points and 120 gives 0.6. The row pitch
    // belongs to the head, 1/72 inch on 9 pins and 1/60 on 24. In the '0' case the parameter is
    // the character's code, 48, and K keeps its old density. Density 3 would give 0.3, so 1.2
    // after ESC @ proves the reset.
    const std::vector<DensityCase> cases = {
        {"ESC K: 60 dpi, rows 1/72 inch apart", image60(1, column), 1.2, 1.0},
        {"24-pin ESC K: rows 1/60 inch apart", image60(1, column), 1.2, 1.2, true},
        {"24-pin ESC * 1", image(1, 1, column), 0.6, 1.2, true},
        {"ESC ? K 1: ESC K prints at 120 dpi", reassign('K', 1) + image60(1, column), 0.6, 1.0},
        {"ESC ? K '0' is density 48, unknown: ignored", reassign('K', '0') + image60(1, column), 1.2, 1.0},
        {"ESC ? of another letter is ignored", reassign('Q', 1) + image60(1, column), 1.2, 1.0},
        {"ESC @ restores the densities", reassign('K', 3) + kInitialise + image60(1, column), 1.2, 1.0},
    };
    for (const DensityCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = c.twentyFour ? print(c.stream, twentyFourPin()) : print(c.stream);
        ASSERT_EQ(document.pages[0].bands.size(), 1u);
        EXPECT_NEAR(document.pages[0].bands[0].columnPitch, c.columnPitch, kTolerance);
        EXPECT_NEAR(document.pages[0].bands[0].rowPitch, c.rowPitch, kTolerance);
    }
}

// In the high-speed densities the head cannot fire a pin in two neighbouring
// columns: of dots side by side in a row, every dot right after a printed
// one is dropped (so a solid row prints every other dot); rows are apart,
// and every other density prints what it is sent.
TEST(InterpreterGraphics, HighSpeedDensitiesDropTheSecondOfNeighbouringDots) {
    struct AdjacentCase {
        const char* name;
        std::string stream;
        std::vector<std::uint8_t> dots;  // the band's bytes as printed
        bool twentyFour = false;
    };
    // Six columns of the top dot: one, one, none, one, one, one.
    const std::string row = bytes({0x80, 0x80, 0x00, 0x80, 0x80, 0x80});
    const std::vector<std::uint8_t> sent = {0x80, 0x80, 0x00, 0x80, 0x80, 0x80};
    const std::vector<std::uint8_t> thinned = {0x80, 0x00, 0x00, 0x80, 0x00, 0x80};
    // Solid columns of 24 dots, and the two rows of a column that differ from its neighbour's.
    const std::string solid24 = std::string(9, '\xff');
    const std::vector<std::uint8_t> solidSent(9, 0xff);
    const std::vector<std::uint8_t> solidThinned = {0xff, 0xff, 0xff, 0, 0, 0, 0xff, 0xff, 0xff};
    const std::vector<AdjacentCase> cases = {
        {"ESC Y", image120Fast(6, row), thinned},
        {"ESC Z", image240(6, row), thinned},
        {"ESC * 2", image(2, 6, row), thinned},
        {"ESC * 3", image(3, 6, row), thinned},
        {"24-pin ESC Z", image240(6, row), thinned, true},
        {"24-pin ESC * 3", image(3, 6, row), thinned, true},
        {"24-pin ESC * 40", image(40, 3, solid24), solidThinned, true},
        {"each row on its own", image240(3, bytes({0xf0, 0x0f, 0xff})), {0xf0, 0x0f, 0xf0}},
        {"ESC ? K 3 makes ESC K fast", reassign('K', 3) + image60(6, row), thinned},
        {"ESC K", image60(6, row), sent},
        {"ESC L", image120(6, row), sent},
        {"ESC * 1", image(1, 6, row), sent},
        {"ESC * 7", image(7, 6, row), sent},
        {"ESC ? Z 1 makes ESC Z slow", reassign('Z', 1) + image240(6, row), sent},
        {"ESC @ makes ESC Z fast again", reassign('Z', 1) + kInitialise + image240(6, row), thinned},
        {"9-pin ESC * 40", image(40, 3, solid24), solidSent},
        {"24-pin ESC * 39", image(39, 3, solid24), solidSent, true},
        {"24-pin ESC * 33", image(33, 3, solid24), solidSent, true},
    };
    for (const AdjacentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = c.twentyFour ? print(c.stream, twentyFourPin()) : print(c.stream);
        ASSERT_EQ(document.pages[0].bands.size(), 1u);
        EXPECT_EQ(document.pages[0].bands[0].dots, c.dots);
    }
    // Nine-dot and raster graphics print neighbouring dots.
    const render::Document nineDot = print(nineDotImage(1, 2, bytes({0x80, 0x80, 0x80, 0x80})));
    ASSERT_EQ(nineDot.pages[0].bands.size(), 1u);
    EXPECT_TRUE(nineDot.pages[0].bands[0].dot(1, 0));
    EXPECT_TRUE(nineDot.pages[0].bands[0].dot(1, 8));
    const render::Document rasterBand = print(raster(0, 10, 10, 1, 8, bytes({0xff})), twentyFourPin());
    ASSERT_EQ(rasterBand.pages[0].bands.size(), 1u);
    for (int column = 0; column < 8; ++column) EXPECT_TRUE(rasterBand.pages[0].bands[0].dot(column, 0)) << column;
}

// A 24-pin invoice prints its logo as 24-dot bands with ESC 3 24 between
// them: 24/180 inch, exactly one band, so the bands meet without a gap.
TEST(InterpreterGraphics, TwentyFourPinBandsAtTheirSpacing) {
    // Density 33 has 24 rows, 3 bytes a column, so two columns take the 6 bytes.
    const std::string band = image(33, 2, std::string(6, '\xff')) + "\r\n";
    const std::string invoice = kInitialise + spacing216(24) + band + band + band + "INVOICE";
    const render::Document document = print(invoice, twentyFourPin());
    const std::vector<render::DotBand>& bands = document.pages[0].bands;
    ASSERT_EQ(bands.size(), 3u);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(i);
        // 24/180 inch is 9.6 points, which puts the bands at 0, 9.6 and 19.2.
        EXPECT_NEAR(bands[i].top, 9.6 * static_cast<double>(i), 1e-9);
        // The height of a band is 24 rows of 0.4 points, equal to the feed; were the feed taken as
        // 24/216 inch, 8 points, the bands would overlap.
        EXPECT_NEAR(bands[i].rowPitch * bands[i].rows, 9.6, 1e-9);
    }
    EXPECT_NEAR(placed(document, U"INVOICE").top, 28.8, 1e-9);
}

// ESC & takes an attribute byte and 11 columns a character on 9 pins, three
// space bytes and three bytes a column on 24: the text after it prints on both.
TEST(InterpreterGraphics, UserDefinedCharactersOfEachHead) {
    // Two characters of 1 + 11 bytes each make 24 bytes of data. A head that counted them
    // differently would print some of them or swallow part of "Text".
    const std::string nine = defineCharacters('A', 'B', "a" + std::string(11, 'X') + "a" + std::string(11, 'Y'));
    EXPECT_EQ(runTexts(print(nine + "Text")), "Text");
    // The middle one of the three space bytes gives the number of columns: 2 columns of 3 bytes
    // are the 6 that follow.
    const std::string twentyFour = defineCharacters('A', 'A', bytes({0, 2, 0}) + "XYZXYZ");
    EXPECT_EQ(runTexts(print(twentyFour + "Text", twentyFourPin())), "Text");
}

}  // namespace
