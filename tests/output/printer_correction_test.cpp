/*
 * Checks the arithmetic that turns measurements of a printed calibration sheet into a correction,
 * the parsing of those measurements, and the text file that keeps one correction per print queue.
 * The first test models the printer as a scale and a shift and feeds corrected positions through
 * it, expecting each to land where it was wanted. Measurements flow from readMeasuredSize and
 * readOffset through correctionFrom into profiles, which are written and read as text. Parsers
 * report failure as a message, and the tests compare those messages in full where a profile line
 * is malformed.
 */
#include "output/printer_correction.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using document::CalibrationMeasure;
using document::PrinterCorrection;

// Where a printer that scales by k and shifts by e puts a drawn position q.
double printed(double q, double k, double e) { return q * k + e; }

// With a printer that maps q to q * k + e, the correction must scale by 1 / k and shift by -e / k.
// For width 99 and offset -2, k is 0.99 and e is -1.9, so the scale is about 1.0101 and the shift
// about 1.9192. Position 10 is then drawn at about 12.0202, which prints at 11.9 - 1.9 = 10.
TEST(PrinterCorrection, UndoesWhatThePrinterMeasuredDoes) {
    struct Case {
        const char* name;
        CalibrationMeasure measure;
    };
    const Case cases[] = {
        {"true", {100.0, 100.0, 0.0, 0.0, 0.0, 0.0}},
        {"wide and short", {100.8, 99.6, 0.0, 0.0, 0.0, 0.0}},
        {"shifted", {100.0, 100.0, 1.5, -0.7, 0.0, 0.0}},
        {"both, with a back offset", {99.0, 101.2, -2.0, 3.0, 1.0, -1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationMeasure& m = c.measure;
        // The marks are 100 mm apart when drawn, so the measured distance divided by 100 is the
        // printer's scale: 100.8 gives 1.008.
        const double kx = m.width / 100.0;
        const double ky = m.height / 100.0;
        // What the printer's shift must be for the marks to have come out where they were measured.
        const double ex = 10.0 + m.offsetX - 10.0 * kx;
        // A mark drawn at 10 was found at 10 plus its offset, so 10 * ky + ey must equal that. In
        // the last row, ky is 1.012 and ey is 10 + 3 - 10.12 = 2.88.
        const double ey = 10.0 + m.offsetY - 10.0 * ky;
        const PrinterCorrection correction = document::correctionFrom(m);
        for (const double p : {0.0, 10.0, 40.0, 140.0, 200.0}) {
            EXPECT_NEAR(printed(p * correction.scaleX + correction.offsetX, kx, ex), p, 1e-9) << p;
            EXPECT_NEAR(printed(p * correction.scaleY + correction.offsetY, ky, ey), p, 1e-9) << p;
            // The back's marks came out shifted by their own offsets.
            const double bx = 10.0 + m.backOffsetX - 10.0 * kx;
            const double by = 10.0 + m.backOffsetY - 10.0 * ky;
            // The back offset is added to the front's, not used in its place. It therefore has to
            // cancel the front shift as well: in the "shifted" row the front moves by -1.5 and the
            // back by +1.5 again, since the back's marks were not off.
            EXPECT_NEAR(printed(p * correction.scaleX + correction.offsetX + correction.backOffsetX, kx, bx), p, 1e-9);
            EXPECT_NEAR(printed(p * correction.scaleY + correction.offsetY + correction.backOffsetY, ky, by), p, 1e-9);
        }
    }
}

TEST(PrinterCorrection, AHundredMillimetresAreDrawnAgainstWhatThePrinterMade) {
    CalibrationMeasure measure;
    ASSERT_TRUE(document::readMeasuredSize("100.8x99.6mm", measure));
    const PrinterCorrection correction = document::correctionFrom(measure);
    // 100 / 1.008 is about 99.206 and 100 / 0.996 about 100.402; the tolerance allows for the
    // rounded figures.
    EXPECT_NEAR(100 * correction.scaleX, 99.21, 0.005);
    EXPECT_NEAR(100 * correction.scaleY, 100.40, 0.005);
}

TEST(PrinterCorrection, ReadsMeasuredSizesAndOffsets) {
    struct Size {
        const char* text;
        bool good;
        double width;
        double height;
    };
    // Both sides must lie from 80 to 120, ends included, and the unit may be left out or follow a
    // space. "nanxinf" is listed because common number parsers accept nan and inf as numbers, so
    // reading a number is not enough.
    const Size sizes[] = {
        {"100.8x99.6mm", true, 100.8, 99.6}, {"100.8x99.6", true, 100.8, 99.6}, {"99x101 mm", true, 99, 101},
        {"80x120", true, 80, 120},           {"79.9x100", false, 0, 0},         {"100x121", false, 0, 0},
        {"100", false, 0, 0},                {"100x", false, 0, 0},             {"axb", false, 0, 0},
        {"100x99.6in", false, 0, 0},         {"", false, 0, 0},                 {"nanxinf", false, 0, 0},
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.text);
        CalibrationMeasure measure;
        const std::expected<void, std::string> read = document::readMeasuredSize(size.text, measure);
        ASSERT_EQ(read.has_value(), size.good);
        if (!size.good) {
            // For "79.9x100" the width parses but is out of range, so this would show a value
            // stored before it was checked.
            EXPECT_EQ(measure.width, 100.0);  // left as it was
            continue;
        }
        EXPECT_DOUBLE_EQ(measure.width, size.width);
        EXPECT_DOUBLE_EQ(measure.height, size.height);
    }
    struct Offset {
        const char* text;
        bool good;
        double x;
        double y;
    };
    // Each value may be from -30 to 30, ends included, with its own sign and its own optional mm.
    const Offset offsets[] = {
        {"1.5,-0.5", true, 1.5, -0.5}, {"0,0", true, 0, 0}, {"+2mm,3mm", true, 2, 3}, {"-30,30", true, -30, 30},
        {"30.5,0", false, 0, 0},        {"1", false, 0, 0}, {"1,a", false, 0, 0},    {",", false, 0, 0},
    };
    for (const Offset& offset : offsets) {
        SCOPED_TRACE(offset.text);
        // Failing rows expect 0, so starting from 0 also checks that a refused text changes
        // nothing: in "1,a" the first number parses, yet x must stay 0.
        double x = 0;
        double y = 0;
        ASSERT_EQ(document::readOffset(offset.text, x, y).has_value(), offset.good);
        EXPECT_DOUBLE_EQ(x, offset.x);
        EXPECT_DOUBLE_EQ(y, offset.y);
    }
}

TEST(PrinterProfiles, WrittenFilesReadBackAsTheyWere) {
    document::PrinterProfiles profiles;
    CalibrationMeasure measure{100.8, 99.6, 0.4, -1.1, 0.9, 0.2};
    profiles["Office"] = document::correctionFrom(measure);
    // A default correction must survive the trip too, along with an underscore in the queue's
    // name.
    profiles["Home_Laser"] = PrinterCorrection{};
    const std::string text = document::writePrinterProfiles(profiles);
    const std::expected<document::PrinterProfiles, std::string> read = document::readPrinterProfiles(text);
    ASSERT_TRUE(read) << read.error();
    // The comparison is exact, and a scale such as 1 / 1.008 has no short decimal form, so the
    // numbers must be written with enough digits to give back the same double.
    EXPECT_EQ(*read, profiles);
}

TEST(PrinterProfiles, ReadsGroupsCommentsAndMissingKeys) {
    // Covers a CRLF line end, both comment signs, blanks around keys and values, and an optional
    // mm. Keys left out keep the neutral values, scale 1 and offset 0. The back offset is a single
    // X,Y pair, while the front has a key for each axis.
    const std::expected<document::PrinterProfiles, std::string> read = document::readPrinterProfiles(
        "# made by hand\r\n"
        "\n"
        "[Office]\n"
        "  scale-x = 0.99\t\n"
        "; a comment\n"
        "offset-y=1.5mm\n"
        "[Other]\n"
        "back-offset = 0.5, -0.25\n");
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->size(), 2u);
    const PrinterCorrection& office = read->at("Office");
    EXPECT_DOUBLE_EQ(office.scaleX, 0.99);
    EXPECT_DOUBLE_EQ(office.scaleY, 1.0);
    EXPECT_DOUBLE_EQ(office.offsetX, 0.0);
    EXPECT_DOUBLE_EQ(office.offsetY, 1.5);
    const PrinterCorrection& other = read->at("Other");
    EXPECT_DOUBLE_EQ(other.backOffsetX, 0.5);
    EXPECT_DOUBLE_EQ(other.backOffsetY, -0.25);
    EXPECT_DOUBLE_EQ(other.scaleX, 1.0);
}

TEST(PrinterProfiles, AMalformedLineIsNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"[Office]\nscale-x = abc\n", "line 2: scale-x is not a number"},
        {"[Office]\nscale-x = 5\n", "line 2: scale-x 5 is not a scale from 0.8333 to 1.25"},
        {"scale-x = 1\n", "line 1: a key before the first [queue] group"},
        {"[Office]\n\n\ncolour = red\n", "line 4: unknown key 'colour'"},
        {"[Office\n", "line 1: a group is a queue's name in [ ]"},
        {"[]\n", "line 1: a group is a queue's name in [ ]"},
        {"[Office]\njust words\n", "line 2: neither a [queue] group nor a key = value line"},
        {"[Office]\nback-offset = 1\n", "line 2: back-offset is not two millimetre values X,Y"},
        {"[Office]\noffset-x = 1in\n", "line 2: offset-x is not a number"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        const std::expected<document::PrinterProfiles, std::string> read = document::readPrinterProfiles(text);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(), error);
    }
}

TEST(PrinterProfiles, TheFileLivesInTheUsersConfigurationFolder) {
    // The first argument is the configuration folder and the second the home folder. A null, empty
    // or relative configuration folder falls back to .config under home; with no usable home
    // either, there is no path at all.
    EXPECT_EQ(document::printerProfilesPath("/x/conf", "/home/u"), "/x/conf/cassfold/printers.ini");
    EXPECT_EQ(document::printerProfilesPath(nullptr, "/home/u"), "/home/u/.config/cassfold/printers.ini");
    EXPECT_EQ(document::printerProfilesPath("", "/home/u"), "/home/u/.config/cassfold/printers.ini");
    EXPECT_EQ(document::printerProfilesPath("relative", "/home/u"), "/home/u/.config/cassfold/printers.ini");
    EXPECT_EQ(document::printerProfilesPath(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(document::printerProfilesPath(nullptr, ""), std::nullopt);
}

}  // namespace
