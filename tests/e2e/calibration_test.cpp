// The calibration page and the printer corrections as users meet them: the
// page read back by poppler at 10 pixels a millimetre and measured stroke
// middle to stroke middle, the corrections cassfold calibrate writes, and
// the command lines that are refused.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/pdf_text.h"
#include "e2e/program_run.h"
#include "support/ink_spots.h"

namespace {

// pdftoppm's resolution: 254 pixels an inch is 10 a millimetre.
constexpr int kDpi = 254;
// 254 / 25.4 = 10, so a tolerance of 0.2 mm in the tests is two pixels.
constexpr double kPixelsPerMm = kDpi / 25.4;
// Where the page's pieces stand when drawn true, in millimetres.
constexpr double kSquareLeft = 40.0;
constexpr double kSquareTop = 55.0;
constexpr double kInchSquareTop = 165.0;
constexpr double kMarkDistance = 10.0;
constexpr double kMarkMiddle = 70.0;  // halfway along each edge mark
// How far from where it belongs a stroke is looked for.
constexpr double kSearch = 4.0;

// The middle of the stroke that crosses a line of the picture near
// expected (millimetres along it): the darkness-weighted centre of the
// dark run nearest to it, in millimetres; none when no ink is there.
// across: the line is a row at `at` mm, else a column.
std::optional<double> strokeMiddle(const test_support::GreyPicture& picture, bool across, double at, double expected) {
    // Only this single row or column of pixels is read, so the caller must choose one that crosses
    // the stroke at a place free of text.
    const int fixed = static_cast<int>(std::lround(at * kPixelsPerMm));
    // Turns grey into ink, 0 for white and 255 for black. Places outside the picture count as
    // white, which also ends the outward walks below at the picture's edge.
    const auto darkness = [&](int i) -> double {
        const int x = across ? i : fixed;
        const int y = across ? fixed : i;
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 0;
        return 255 - picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                    static_cast<std::size_t>(x)];
    };
    // The window is 40 pixels to either side: a stroke expected at 10 mm is looked for from pixel
    // 60 to pixel 140.
    const int from = static_cast<int>((expected - kSearch) * kPixelsPerMm);
    const int to = static_cast<int>((expected + kSearch) * kPixelsPerMm);
    // Ends up as the pixel nearest to the expected place among those more than half dark, not the
    // one with the most ink. At equal distance the lower index stays, as the comparison is strict.
    int darkest = -1;
    for (int i = from; i <= to; ++i) {
        if (darkness(i) > 127 && (darkest < 0 || std::abs(i - expected * kPixelsPerMm) < std::abs(darkest - expected * kPixelsPerMm))) {
            darkest = i;
        }
    }
    if (darkest < 0) return std::nullopt;
    double sum = 0;
    double weight = 0;
    // From that pixel the two loops walk outwards until they meet white, so the faint edges of a
    // smoothed stroke count by their weight. The half added to i is the pixel's middle. With
    // darkness 255 at pixel 400 and 85 at 401, the centre is (255 * 400.5 + 85 * 401.5) / 340 =
    // 400.75, or 40.075 mm.
    for (int i = darkest; darkness(i) > 0; --i) sum += darkness(i) * (i + 0.5), weight += darkness(i);
    for (int i = darkest + 1; darkness(i) > 0; ++i) sum += darkness(i) * (i + 0.5), weight += darkness(i);
    // The weight cannot be zero here, since the starting pixel alone adds at least 128.
    return sum / weight / kPixelsPerMm;
}

// What a page measures, in millimetres; a stroke not found is NaN.
struct Measures {
    // NaN fails any EXPECT_NEAR, so a stroke that is missing fails the test without a check of its
    // own.
    double squareWidth = NAN;
    double squareHeight = NAN;
    double inchSquareWidth = NAN;
    double topMark = NAN;   // the top mark's distance from the top edge
    double leftMark = NAN;  // the left mark's distance from the left edge
};

// Signed, from a to b, so the left or upper stroke goes first. One missing stroke is enough to
// make the result NaN.
double distance(std::optional<double> a, std::optional<double> b) { return a && b ? *b - *a : NAN; }

// The scales only move the places where strokes are looked for, reckoned from the page's top left
// corner. The results are not scaled back: they are millimetres on the page as drawn, so a
// corrected square measures 99.21 and not 100.
Measures measure(const test_support::GreyPicture& picture, double scaleX = 1.0, double scaleY = 1.0) {
    Measures m;
    // Lines through the squares a quarter down and across, clear of their labels.
    const double row = (kSquareTop + 25) * scaleY;
    // The width is read along a row and the height along a column, since a line has to cross the
    // two sides it measures.
    const double column = (kSquareLeft + 25) * scaleX;
    m.squareWidth = distance(strokeMiddle(picture, true, row, kSquareLeft * scaleX),
                             strokeMiddle(picture, true, row, (kSquareLeft + 100) * scaleX));
    m.squareHeight = distance(strokeMiddle(picture, false, column, kSquareTop * scaleY),
                              strokeMiddle(picture, false, column, (kSquareTop + 100) * scaleY));
    // The second square shares its left side with the first one. Its side of 101.6 mm is four
    // inches.
    const double inchRow = (kInchSquareTop + 25) * scaleY;
    m.inchSquareWidth = distance(strokeMiddle(picture, true, inchRow, kSquareLeft * scaleX),
                                 strokeMiddle(picture, true, inchRow, (kSquareLeft + 101.6) * scaleX));
    // The top mark lies across the page, so it is met going down a column, and the left mark going
    // along a row. Both lines run at 70 mm, halfway along the mark.
    m.topMark = strokeMiddle(picture, false, kMarkMiddle * scaleX, kMarkDistance * scaleY).value_or(NAN);
    m.leftMark = strokeMiddle(picture, true, kMarkMiddle * scaleY, kMarkDistance * scaleX).value_or(NAN);
    return m;
}

// Gives both programs the same settings folder inside the test's scratch folder. What calibrate
// writes in a test is therefore what a later render in that test reads, and the user's own
// printers.ini plays no part.
class CalibrationTest : public ScratchTest {
protected:
    // The settings folder of the runs: printers.ini is looked for under it.
    std::vector<std::string> environment() const { return {"XDG_CONFIG_HOME=" + path("config")}; }

    ProgramResult render(const std::vector<std::string>& args) const {
        std::vector<std::string> command{CASSFOLD_RENDER_BINARY};
        command.insert(command.end(), args.begin(), args.end());
        return runCommand(dir_, command, "", kRunTimeoutSeconds, environment());
    }
    ProgramResult cassfold(const std::vector<std::string>& args) const { return run(args, "", environment()); }

    // The page of pdf as pdftoppm draws it at 10 pixels a millimetre.
    test_support::GreyPicture pixels(const std::string& pdf, int page = 1) const {
        // The same number for first and last page limits the output to one picture, and without an
        // output name pdftoppm writes it to standard output, where it is read as a PGM.
        const ProgramResult drawn = runCommand(
            dir_, {"pdftoppm", "-gray", "-r", std::to_string(kDpi), "-f", std::to_string(page), "-l", std::to_string(page), pdf},
            "");
        EXPECT_EQ(drawn.status, 0) << drawn.err;
        return test_support::readPgm(drawn.out);
    }
    std::string text(const std::string& pdf) const {
        // The dash sends the text to standard output. It holds the words of all pages, so a phrase
        // found in it does not tell which page it stands on.
        const ProgramResult read = runCommand(dir_, {"pdftotext", "-layout", pdf, "-"}, "");
        EXPECT_EQ(read.status, 0) << read.err;
        return read.out;
    }
    int pages(const std::string& pdf) const {
        const ProgramResult info = runCommand(dir_, {"pdfinfo", pdf}, "");
        // The 6 steps over "Pages:", and atoi skips the blanks before the number. Output without
        // that line gives -1, which no expected count equals.
        const std::size_t at = info.out.find("Pages:");
        return at == std::string::npos ? -1 : std::atoi(info.out.c_str() + at + 6);
    }
};

TEST_F(CalibrationTest, ThePageMeasuresTrueOnEitherPaper) {
    struct Paper {
        const char* option;
        double width;
        double height;
    };
    // The last case passes no --sheet at all and expects the size of letter paper.
    for (const Paper& paper : {Paper{"--sheet=letter", 215.9, 279.4}, Paper{"--sheet=a4", 210.0, 297.0}, Paper{nullptr, 215.9, 279.4}}) {
        SCOPED_TRACE(paper.option ? paper.option : "no --sheet");
        std::vector<std::string> args{"--calibration", "-o", "page.pdf"};
        if (paper.option) args.push_back(paper.option);
        const ProgramResult drawn = render(args);
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        EXPECT_EQ(drawn.err, "");
        const test_support::GreyPicture picture = pixels("page.pdf");
        EXPECT_NEAR(picture.width / kPixelsPerMm, paper.width, 0.2);
        EXPECT_NEAR(picture.height / kPixelsPerMm, paper.height, 0.2);
        // One set of expected places serves both papers, because the squares and marks stand at
        // fixed distances from the top left corner whatever the paper's size.
        const Measures m = measure(picture);
        EXPECT_NEAR(m.squareWidth, 100.0, 0.2);
        EXPECT_NEAR(m.squareHeight, 100.0, 0.2);
        EXPECT_NEAR(m.inchSquareWidth, 101.6, 0.2);
        EXPECT_NEAR(m.topMark, 10.0, 0.2);
        EXPECT_NEAR(m.leftMark, 10.0, 0.2);
        EXPECT_EQ(pages("page.pdf"), 1);
        const std::string words = text("page.pdf");
        EXPECT_NE(words.find("Measure the 100 mm square"), std::string::npos) << words;
        EXPECT_NE(words.find("cassfold calibrate QUEUE --measured="), std::string::npos) << words;
        EXPECT_NE(words.find("10 mm from the top edge"), std::string::npos) << words;
    }
}

TEST_F(CalibrationTest, APngOrSvgHoldsTheFront) {
    ProgramResult drawn = render({"--calibration", "--dpi=50", "-o", "page.png"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    // A PNG begins with a byte that is not text, followed by these three letters.
    EXPECT_EQ(readFile(path("page.png")).substr(1, 3), "PNG");
    drawn = render({"--calibration", "--duplex", "-o", "page.svg"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    // A back page that SVG cannot hold is only a warning: the front is still written and the
    // status stays 0.
    EXPECT_EQ(drawn.err, "cassfold-render: warning: the calibration page has a back page; svg holds the front (a PDF holds both)\n");
    EXPECT_NE(readFile(path("page.svg")).find("<svg"), std::string::npos);
}

TEST_F(CalibrationTest, TwoSidedThePageHasABackWithItsOwnMarks) {
    const ProgramResult drawn = render({"--calibration", "--duplex", "-o", "page.pdf"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    ASSERT_EQ(pages("page.pdf"), 2);
    const Measures back = measure(pixels("page.pdf", 2));
    EXPECT_NEAR(back.topMark, 10.0, 0.2);
    EXPECT_NEAR(back.leftMark, 10.0, 0.2);
    // The width is NaN as soon as one of the two sides has no ink within 4 mm of its place, which
    // is how the absence of the square shows.
    EXPECT_TRUE(std::isnan(back.squareWidth)) << "the back has marks, not squares";
    EXPECT_NE(text("page.pdf").find("--back-offset=X,Y"), std::string::npos);
}

TEST_F(CalibrationTest, ThePrintersCorrectionMakesTheSquareWhatThePrinterNeeds) {
    const ProgramResult calibrated = cassfold({"calibrate", "Office", "--measured=100.8x99.6mm"});
    ASSERT_EQ(calibrated.status, 0) << calibrated.err;
    // The correction is the inverse of what was measured: 100 / 1.008 = 99.21 and 100 / 0.996 =
    // 100.40. A printer that stretches 100 mm to 100.8 then brings 99.21 mm out as 100.
    EXPECT_NE(calibrated.out.find("99.21 x 100.40 mm"), std::string::npos) << calibrated.out;
    EXPECT_NE(readFile(path("config/cassfold/printers.ini")).find("[Office]"), std::string::npos);

    const ProgramResult drawn = render({"--calibration", "--printer-profile=Office", "-o", "page.pdf"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.err, "");
    // The search follows the shrunken drawing: the square's right side, at 140 mm when drawn true,
    // now lies near 139 mm. The widths expected below are those of the file, before the printer
    // stretches them.
    const Measures m = measure(pixels("page.pdf"), 100 / 100.8, 100 / 99.6);
    EXPECT_NEAR(m.squareWidth, 99.21, 0.2);
    EXPECT_NEAR(m.squareHeight, 100.40, 0.2);
    EXPECT_NE(text("page.pdf").find("Drawn with the correction for Office"), std::string::npos);

    // The same page without it, and a label drawn with it.
    ASSERT_EQ(render({"--calibration", "--no-correction", "-o", "plain.pdf"}).status, 0);
    // The correction for Office is still in printers.ini at this point, so a true square shows
    // that --no-correction was obeyed.
    const Measures plain = measure(pixels("plain.pdf"));
    EXPECT_NEAR(plain.squareWidth, 100.0, 0.2);
    EXPECT_NEAR(plain.squareHeight, 100.0, 0.2);
}

TEST_F(CalibrationTest, TheOffsetMovesTheMarksBackIntoPlace) {
    // This printer put the marks 1.5 mm too far right and 2 mm too high.
    ASSERT_EQ(cassfold({"calibrate", "Office", "--measured=100x100mm", "--offset=1.5,-2"}).status, 0);
    ASSERT_EQ(render({"--calibration", "--printer-profile=Office", "-o", "page.pdf"}).status, 0);
    // A measured size of 100x100 leaves the scale at 1, so the search places need no scaling. The
    // moved marks, at 8.5 and 12 mm, are still within the 4 mm that are searched.
    const Measures m = measure(pixels("page.pdf"));
    // The correction goes against the measured error. Right and down are positive, so 1.5 mm too
    // far right moves the mark left, and 2 mm too high moves it down.
    EXPECT_NEAR(m.leftMark, 10.0 - 1.5, 0.2);
    EXPECT_NEAR(m.topMark, 10.0 + 2.0, 0.2);
    // A shift alone must leave distances within the page as they were.
    EXPECT_NEAR(m.squareWidth, 100.0, 0.2);
}

TEST_F(CalibrationTest, AMalformedFileIsOneLineThenNoCorrection) {
    // This run also creates the folder that the next line writes its file into. The unit may be
    // left out of the size.
    ASSERT_EQ(cassfold({"calibrate", "Office", "--measured=101x101"}).status, 0);
    writeFile(path("config/cassfold/printers.ini"), "[Office]\nscale-x = 0.99\nscale-y = much\n");
    const ProgramResult drawn = render({"--calibration", "--printer-profile=Office", "-o", "page.pdf"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.err, "cassfold-render: warning: " + path("config/cassfold/printers.ini") +
                             ": line 3: scale-y is not a number; drawn without correction\n");
    // The scale-x line is valid, but one bad line drops the whole correction: applied by itself it
    // would have made the square 99 mm wide.
    EXPECT_NEAR(measure(pixels("page.pdf")).squareWidth, 100.0, 0.2);
    // A profile the file does not hold is said too.
    writeFile(path("config/cassfold/printers.ini"), "[Office]\nscale-x = 0.99\n");
    const ProgramResult other = render({"--calibration", "--printer-profile=Home", "-o", "page.pdf"});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(other.err, "cassfold-render: warning: no correction for 'Home' in " + path("config/cassfold/printers.ini") +
                             "; drawn without correction\n");
}

TEST_F(CalibrationTest, OptionsThatDoNotApplyAreRefused) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--calibration", "--card"}, "--calibration draws a page of its own; leave out --card"},
        {{"--calibration", "--crop"}, "option '--crop' does not go with --calibration"},
        {{"--calibration", "--look=dots"}, "option '--look' does not go with --calibration"},
        {{"--calibration", "--start=1"}, "option '--start' does not go with --calibration"},
        {{"--calibration", "--sheet=card"}, "the calibration page is printed on letter or a4, not on a card sheet"},
        {{"--calibration", "input.prn"}, "--calibration reads no input, not 'input.prn'"},
        {{"--calibration", "-d", "Office", "-o", "x.pdf"}, "-d and -o do not go together: the page goes to the queue or into a file"},
        {{"--calibration", "-d", "Office", "--format=png"}, "a queue is sent a pdf, not png"},
        {{"--duplex", "-o", "x.pdf"}, "option '--duplex' is for the calibration page; add --calibration"},
        {{"-d", "Office"}, "option '-d' sends the calibration page; add --calibration"},
        {{"--calibration", "--printer-profile=A", "--no-correction"}, "--printer-profile and --no-correction do not go together"},
    };
    for (const auto& [args, message] : cases) {
        // The last argument is enough to tell most cases apart in a failure message.
        SCOPED_TRACE(args.back());
        const ProgramResult refused = render(args);
        EXPECT_EQ(refused.status, 2);
        // The whole error text is compared, so each refusal must give just one reason, followed by
        // the pointer to --help.
        EXPECT_EQ(refused.err, "cassfold-render: " + message + "\nTry 'cassfold-render --help' for more information.\n");
        EXPECT_FALSE(exists("x.pdf"));
    }
    // Nothing is wrong with the options here; the file's ending asks for a format the page cannot
    // have. That is status 1 with no pointer to --help, unlike the status 2 of the refusals above.
    const ProgramResult printerBytes = render({"--calibration", "-o", "x.prn"});
    EXPECT_EQ(printerBytes.status, 1);
    EXPECT_EQ(printerBytes.err, "cassfold-render: a calibration page is drawn as pdf, png or svg, not as printer bytes\n");
    EXPECT_FALSE(exists("x.prn"));
}

}  // namespace

namespace {

TEST_F(CalibrationTest, CalibrateKeepsEachQueuesCorrection) {
    ProgramResult first = cassfold({"calibrate", "Office", "--measured=100.8x99.6mm", "--offset=0.5,-0.5"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // The shift allows for the stretch. Scaling alone would put the mark, meant for 10 mm, at
    // 10.08, but it came out at 10.5, so the printer shifts by 0.42 and the cure is -0.42 / 1.008
    // = -0.42. Downwards, 9.5 - 9.96 = -0.46, and 0.46 / 0.996 = 0.46.
    EXPECT_EQ(first.out, "Office: 100 mm is drawn 99.21 x 100.40 mm, moved by -0.42, 0.46 mm; kept in " +
                             path("config/cassfold/printers.ini") + "\n");
    ASSERT_EQ(cassfold({"calibrate", "Home", "--measured=99x99"}).status, 0);
    // Measured again, a queue's group is replaced; the other stays.
    ASSERT_EQ(cassfold({"calibrate", "Office", "--measured=100x100", "--back-offset=1,1"}).status, 0);
    const std::string ini = readFile(path("config/cassfold/printers.ini"));
    // The file keeps the full double for 100 / 99, where the message printed for the user rounds
    // to two places.
    EXPECT_NE(ini.find("[Home]\nscale-x = 1.0101010101010102\n"), std::string::npos) << ini;
    // The zero offsets show that the old group went as a whole: the earlier 0.5,-0.5 is not
    // carried over. The back offset is stored with its sign turned, as the correction and not as
    // the error measured.
    EXPECT_NE(ini.find("[Office]\nscale-x = 1\nscale-y = 1\noffset-x = 0\noffset-y = 0\nback-offset = -1,-1\n"),
              std::string::npos)
        << ini;
    // Without XDG_CONFIG_HOME the file is under HOME.
    const ProgramResult home = run({"calibrate", "Office", "--measured=100x100"}, "", {"XDG_CONFIG_HOME=", "HOME=" + path("home")});
    // An empty XDG_CONFIG_HOME counts as not set, so the path falls back to .config under HOME.
    ASSERT_EQ(home.status, 0) << home.err;
    EXPECT_TRUE(exists("home/.config/cassfold/printers.ini"));
}

TEST_F(CalibrationTest, CalibrateRefusesWhatItCannotKeep) {
    const std::pair<std::vector<std::string>, std::string> usage[] = {
        {{"calibrate"}, "calibrate needs the print queue's name"},
        {{"calibrate", "Office"}, "calibrate needs --measured=WxH, the 100 mm square as it came out"},
        {{"calibrate", "Office", "Home", "--measured=100x100"}, "one print queue, not also 'Home'"},
        {{"calibrate", "Off ice", "--measured=100x100"}, "'Off ice' is no print queue's name"},
        {{"calibrate", "[Office]", "--measured=100x100"}, "'[Office]' is no print queue's name"},
        {{"calibrate", "Office", "--measured=100"},
         "option '--measured' takes a size WIDTHxHEIGHT in millimetres, such as 100.8x99.6mm, not '100'"},
        {{"calibrate", "Office", "--measured=50x100"},
         "option '--measured' takes sides from 80 to 120 mm, as the 100 mm square can measure, not '50x100'"},
        {{"calibrate", "Office", "--measured=100x100", "--offset=40,0"},
         "option '--offset' takes two millimetre values X,Y from -30 to 30, such as 1.5,-0.5, not '40,0'"},
        {{"calibrate", "Office", "--scale=1"}, "unknown option '--scale'"},
    };
    // Sizes and offsets out of range are refused in the same way as malformed ones, each message
    // quoting the value as it was typed.
    for (const auto& [args, message] : usage) {
        SCOPED_TRACE(message);
        const ProgramResult refused = cassfold(args);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "cassfold: " + message + "\nTry 'cassfold --help' for more information.\n");
    }
    // Refused command lines must not leave even an empty folder behind. This has to be checked
    // before the next step creates that folder.
    EXPECT_FALSE(exists("config"));

    // A file it cannot read back is not written over.
    const std::string broken = "[Office]\nscale-x = 0.99\nthis is no line\n";
    std::filesystem::create_directories(path("config/cassfold"));
    writeFile(path("config/cassfold/printers.ini"), broken);
    // The queue being calibrated is not the one in the broken file, yet the run still stops, since
    // writing the new group means rewriting the file that holds the others.
    const ProgramResult kept = cassfold({"calibrate", "Home", "--measured=100x100"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.err, "cassfold: " + path("config/cassfold/printers.ini") +
                            ": line 3: neither a [queue] group nor a key = value line; left as it is\n");
    EXPECT_EQ(readFile(path("config/cassfold/printers.ini")), broken);
}

}  // namespace

namespace {

// The example label rendered by cassfold with extra options; its first page's words.
class CorrectedLabelTest : public CalibrationTest {
protected:
    // Takes the options by value because it adds to them: they end up between -y and the two input
    // files, which are named by their full path in the source tree.
    ProgramResult label(std::vector<std::string> args) const {
        const std::string examples = std::string(CASSFOLD_SOURCE_DIR) + "/examples/";
        args.insert(args.begin(), "-y");
        args.insert(args.end(), {examples + "side-a.txt", examples + "side-b.txt"});
        return cassfold(args);
    }
};

TEST_F(CorrectedLabelTest, ALabelWrittenWithAProfileIsDrawnWithItsCorrection) {
    ASSERT_EQ(cassfold({"calibrate", "Office", "--measured=100.8x99.6mm"}).status, 0);
    // Written while the correction for Office already exists, so this also serves as the picture
    // of a run that names no profile.
    ASSERT_EQ(label({"-o", "plain.pdf"}).status, 0);
    const ProgramResult corrected = label({"-o", "corrected.pdf", "--printer-profile=Office"});
    ASSERT_EQ(corrected.status, 0) << corrected.err;
    EXPECT_EQ(corrected.err, "");
    const PdfText plain = readPdf(dir_, "plain.pdf");
    const PdfText drawn = readPdf(dir_, "corrected.pdf");
    ASSERT_FALSE(plain.words.empty());
    // The words are compared by index below, so both files must hold the same number of them.
    ASSERT_EQ(drawn.words.size(), plain.words.size());
    EXPECT_DOUBLE_EQ(drawn.width, plain.width);  // the page keeps its size
    // Positions in points: the printer's shift of -0.08 mm at the marks is undone too.
    const double shiftX = 0.08 / 1.008 * 72 / 25.4;
    // Calibrating without --offset says the marks came out at 10 mm. The stretch alone would put
    // them at 10.08 across and 9.96 down, so the printer is taken to shift by -0.08 and 0.04 mm.
    // Undoing that gives about 0.22 and -0.11 points, both more than the tolerance of 0.05.
    const double shiftY = -0.04 / 0.996 * 72 / 25.4;
    for (std::size_t i = 0; i < plain.words.size(); ++i) {
        SCOPED_TRACE(plain.words[i].text);
        // A word at 100 points is expected at 100 / 1.008 + 0.22, about 99.43.
        EXPECT_NEAR(drawn.words[i].xMin, plain.words[i].xMin * 100 / 100.8 + shiftX, 0.05);
        EXPECT_NEAR(drawn.words[i].yMax, plain.words[i].yMax * 100 / 99.6 + shiftY, 0.05);
    }
    // -o alone takes no queue's correction: a -d queue's name is no profile for it.
    ASSERT_EQ(label({"-o", "again.pdf"}).status, 0);
    EXPECT_DOUBLE_EQ(readPdf(dir_, "again.pdf").words.front().xMin, plain.words.front().xMin);
}

TEST_F(CorrectedLabelTest, AProfileThatCannotBeHadIsOneLineAndNoCorrection) {
    ASSERT_EQ(label({"-o", "plain.pdf"}).status, 0);
    // Read before any settings exist, so it is the uncorrected place that each case must come back
    // to.
    const double plainX = readPdf(dir_, "plain.pdf").words.front().xMin;
    const std::string ini = path("config/cassfold/printers.ini");
    const std::pair<std::string, std::string> cases[] = {
        {"", "cassfold: warning: no correction for 'Office' in " + ini + "; drawn without correction\n"},
        {"[Home]\nscale-x = 1.01\n", "cassfold: warning: no correction for 'Office' in " + ini + "; drawn without correction\n"},
        {"[Office]\nscale-x = 1.01\noops\n",
         "cassfold: warning: " + ini + ": line 3: neither a [queue] group nor a key = value line; drawn without correction\n"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        // Each case starts without settings, so no group from the case before can be found. The
        // first case has an empty text and gets no file at all, yet the message is the same as for
        // a file that lacks the group.
        std::filesystem::remove_all(path("config"));
        if (!text.empty()) {
            std::filesystem::create_directories(path("config/cassfold"));
            writeFile(ini, text);
        }
        const ProgramResult drawn = label({"-o", "label.pdf", "--printer-profile=Office"});
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        EXPECT_EQ(drawn.err, message);
        // Compared as exact doubles: a scale of 1.01 taken from another queue's group, or from a
        // file with a bad line, would move the word.
        EXPECT_DOUBLE_EQ(readPdf(dir_, "label.pdf").words.front().xMin, plainX);
    }
}

}  // namespace
