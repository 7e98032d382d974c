// cassfold-render's two looks as users meet them: the dot look's PDF read
// back by poppler (its text, its fonts, and pdftoppm's pixels, which must
// be round dots on the print head's grid), and the clean look unchanged.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cctype>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/program_run.h"
#include "support/escp_commands.h"
#include "support/ink_spots.h"

namespace {

using test_support::InkSpot;

// pdftoppm's resolution: 1/120 in is 10 pixels, 1/72 in 16.7.
constexpr int kDpi = 1200;
constexpr double kColumnPixels = kDpi / 120.0;
constexpr double kRowPixels = kDpi / 72.0;
// A 9-pin dot, about 0.3 mm across.
constexpr double kDotPixels = 0.3 / 25.4 * kDpi;

class RenderLookTest : public ScratchTest {
protected:
    ProgramResult render(const std::vector<std::string>& args, const std::string& input = "") const {
        std::vector<std::string> command{CASSFOLD_RENDER_BINARY};
        command.insert(command.end(), args.begin(), args.end());
        return runCommand(dir_, command, input);
    }

    // The example label's printer bytes, as cassfold writes them.
    std::string exampleLabel() const {
        const std::string examples = std::string(CASSFOLD_SOURCE_DIR) + "/examples/";
        const ProgramResult printed = run({"-y", "-P", "label.prn", examples + "side-a.txt", examples + "side-b.txt"});
        EXPECT_EQ(printed.status, 0) << printed.err;
        return "label.prn";
    }

    // The dots of the first page of pdf as pdftoppm draws it, cut marks left out.
    std::vector<InkSpot> popplerDots(const std::string& pdf) const {
        const ProgramResult pixels =
            runCommand(dir_, {"pdftoppm", "-gray", "-r", std::to_string(kDpi), "-f", "1", "-l", "1", pdf}, "");
        EXPECT_EQ(pixels.status, 0) << pixels.err;
        const test_support::GreyPicture picture = test_support::readPgm(pixels.out);
        EXPECT_GT(picture.width, 0);
        std::vector<InkSpot> spots = test_support::inkSpots(picture);
        std::erase_if(spots, [](const InkSpot& s) { return s.width() > 4 * kDotPixels || s.height() > 4 * kDotPixels; });
        return spots;
    }
};

// Every character of text but the white space, sorted: what comes back
// whichever way a reader joins the words.
std::string printedCharacters(std::string text) {
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    std::sort(text.begin(), text.end());
    return text;
}

TEST_F(RenderLookTest, DotsKeepTheTextAsText) {
    const std::string label = exampleLabel();
    const ProgramResult clean = render({"--crop", "-o", "clean.pdf", label});
    const ProgramResult dots = render({"--crop", "--look=dots", "-o", "dots.pdf", label});
    ASSERT_EQ(clean.status, 0) << clean.err;
    ASSERT_EQ(dots.status, 0) << dots.err;
    EXPECT_EQ(dots.err, "");
    const ProgramResult cleanText = runCommand(dir_, {"pdftotext", "-raw", "clean.pdf", "-"}, "");
    const ProgramResult dotsText = runCommand(dir_, {"pdftotext", "-raw", "dots.pdf", "-"}, "");
    ASSERT_EQ(dotsText.status, 0) << dotsText.err;
    EXPECT_FALSE(printedCharacters(cleanText.out).empty());
    EXPECT_EQ(printedCharacters(dotsText.out), printedCharacters(cleanText.out));
    EXPECT_NE(dotsText.out.find("Summer Drive Mix 1987"), std::string::npos);
    // The characters are drawn by the program's own dot font, not an outline font.
    const ProgramResult fonts = runCommand(dir_, {"pdffonts", "dots.pdf"}, "");
    EXPECT_NE(fonts.out.find("Type 3"), std::string::npos) << fonts.out;
    EXPECT_EQ(fonts.out.find("DejaVu"), std::string::npos) << fonts.out;
}

// Lines of random 240-dpi graphics between two words, as a picture between
// lines of text: in both looks the PDF holds the words alone as text and is
// about the size of the dot data; the clean look keeps each band as one 1-bit
// image mask at the band's own resolution.
TEST_F(RenderLookTest, RandomGraphicsAreAboutTheSizeOfTheirDotsAndAddNoText) {
    constexpr int kColumns = 1920;  // eight inches at 240 dpi
    constexpr int kLines = 40;
    std::mt19937 random(33);
    std::string stream = sent::kInitialise + "Hello" + sent::kCarriageReturn + sent::kLineFeed + sent::spacing216(24);
    for (int line = 0; line < kLines; ++line) {
        std::string data(kColumns, '\0');
        for (char& column : data) column = static_cast<char>(random());
        stream += sent::image(3, kColumns, data) + sent::kCarriageReturn + sent::kLineFeed;
    }
    stream += "World";
    writeFile(path("graphics.prn"), stream);
    for (const char* look : {"--look=clean", "--look=dots"}) {
        SCOPED_TRACE(look);
        const ProgramResult rendered = render({look, "-o", "graphics.pdf", "graphics.prn"});
        ASSERT_EQ(rendered.status, 0) << rendered.err;
        EXPECT_LT(std::filesystem::file_size(path("graphics.pdf")), 3 * stream.size());
        const ProgramResult text = runCommand(dir_, {"pdftotext", "-raw", "graphics.pdf", "-"}, "");
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(printedCharacters(text.out), printedCharacters("Hello World"));
    }
    const ProgramResult clean = render({"-o", "graphics.pdf", "graphics.prn"});
    ASSERT_EQ(clean.status, 0) << clean.err;
    const ProgramResult images = runCommand(dir_, {"pdfimages", "-list", "graphics.pdf"}, "");
    ASSERT_EQ(images.status, 0) << images.err;
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
    int masks = 0;
    std::istringstream rows(images.out);
    for (std::string row; std::getline(rows, row);) {
        std::istringstream fields(row);
        std::string page, num, type, width, height, color, comp, bpc, enc, interp, object, id, xppi, yppi;
        fields >> page >> num >> type >> width >> height >> color >> comp >> bpc >> enc >> interp >> object >> id >> xppi >> yppi;
        if (type != "stencil") continue;
        ++masks;
        EXPECT_EQ(width, std::to_string(kColumns));
        EXPECT_EQ(height, "8");
        EXPECT_EQ(bpc, "1");
        EXPECT_EQ(xppi, "240");
        EXPECT_EQ(yppi, "72");
    }
    EXPECT_EQ(masks, kLines);
}

TEST_F(RenderLookTest, PopplerSeesRoundDotsAtTheHeadsPitches) {
    // Pica draft: dot columns 1/120 in apart, rows 1/72 in; stems one column, bars every other.
    file("pica.prn", "\x1b@H-+=T");
    const ProgramResult rendered = render({"--crop", "--look=dots", "-o", "pica.pdf", "pica.prn"});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    const std::vector<InkSpot> spots = popplerDots("pica.pdf");
    ASSERT_GT(spots.size(), 20u);
    const InkSpot& first = spots.front();
    for (const InkSpot& spot : spots) {
        SCOPED_TRACE(testing::Message() << "spot at " << spot.x << ", " << spot.y);
        EXPECT_NEAR(spot.width(), kDotPixels, 2.5);
        EXPECT_NEAR(spot.height(), kDotPixels, 2.5);
        EXPECT_GT(spot.fill(), 0.65);  // a disc fills pi/4 of its box, a square all of it
        EXPECT_LT(spot.fill(), 0.88);
        const double rows = (spot.y - first.y) / kRowPixels;
        EXPECT_NEAR(rows, std::round(rows), 0.1);
        const double columns = (spot.x - first.x) / kColumnPixels;
        EXPECT_NEAR(columns, std::round(columns), 0.1);
    }
}

TEST_F(RenderLookTest, TheSameStreamGivesTheSamePictureAndCleanIsTheDefault) {
    const std::string label = exampleLabel();
    for (const char* look : {"--look=dots", "--look=clean"}) {
        SCOPED_TRACE(look);
        ASSERT_EQ(render({"--crop", "--dpi=100", look, "-o", "a.png", label}).status, 0);
        ASSERT_EQ(render({"--crop", "--dpi=100", look, "-o", "b.png", label}).status, 0);
        EXPECT_EQ(readFile(path("a.png")), readFile(path("b.png")));
    }
    ASSERT_EQ(render({"--crop", "--dpi=100", "-o", "default.png", label}).status, 0);
    EXPECT_EQ(readFile(path("default.png")), readFile(path("b.png")));
    ASSERT_EQ(render({"--crop", "--dpi=100", "--look=dots", "-o", "dots.png", label}).status, 0);
    EXPECT_NE(readFile(path("dots.png")), readFile(path("default.png")));
}

TEST_F(RenderLookTest, CassfoldRendersTheLabelInTheLookAskedFor) {
    const std::string examples = std::string(CASSFOLD_SOURCE_DIR) + "/examples/";
    struct LookCase {
        std::vector<std::string> look;
        const char* font;  // what pdffonts lists for the characters
    };
    const LookCase cases[] = {
        {{}, "DejaVuSansMono"},
        {{"--look=clean"}, "DejaVuSansMono"},
        {{"--look=dots"}, "Type 3"},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.look));
        std::vector<std::string> args{"-y", "-o", "label.pdf", examples + "side-a.txt", examples + "side-b.txt"};
        args.insert(args.begin(), c.look.begin(), c.look.end());
        const ProgramResult printed = run(args);
        ASSERT_EQ(printed.status, 0) << printed.err;
        const ProgramResult fonts = runCommand(dir_, {"pdffonts", "label.pdf"}, "");
        EXPECT_NE(fonts.out.find(c.font), std::string::npos) << fonts.out;
        const ProgramResult text = runCommand(dir_, {"pdftotext", "-raw", "label.pdf", "-"}, "");
        EXPECT_NE(text.out.find("The Night Rollers"), std::string::npos) << text.out;
    }
    const ProgramResult wrong = run({"-y", "--look=ribbon", "-o", "x.pdf", examples + "side-a.txt"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("unknown look 'ribbon' (choose clean or dots)"), std::string::npos) << wrong.err;
}

TEST_F(RenderLookTest, AnUnknownLookIsAUsageError) {
    const ProgramResult wrong = render({"--look=ribbon", "-o", "x.pdf"}, "\x1b@x");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "cassfold-render: option '--look' takes clean or dots, not 'ribbon'\n"
                         "Try 'cassfold-render --help' for more information.\n");
    EXPECT_FALSE(std::filesystem::exists(path("x.pdf")));
}

}  // namespace
