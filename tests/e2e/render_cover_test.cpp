// A card's cover picture as users meet it: pictures made at test time with
// ImageMagick, the card drawn by cassfold-render --card, its pixels sampled.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/program_run.h"
#include "e2e/ppm_pixels.h"

namespace {

constexpr int kDpi = 100;
constexpr double kInch = 72.0;
// A card page's margin around the card, and a jcard's front panel.
constexpr double kSheetMargin = 0.25;
constexpr double kFrontHeight = 2.5625;
constexpr double kSpineHeight = 0.5;

constexpr Colour kRed{255, 0, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kWhite{255, 255, 255};

// A one-card tape whose cover is cover (none when empty).
std::string tapeText(const std::string& cover) {
    std::string text = "cassfold-tapes 1\ntape mix.txt\ngroup The Night Rollers\n";
    if (!cover.empty()) text += "cover " + cover + "\n";
    return text + "title A Summer Drive\ntrack A 262 Midnight Highway\ntitle B Late Side\ntrack B 200 Coastline\nend\n";
}

// Whether two colours are the same within what JPEG and scaling change.
bool near(const Colour& a, const Colour& b) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)]) > 40) return false;
    }
    return true;
}

// The standard CRC of PNG chunks.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string bigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The start of a PNG that says it is width x height: a header, no pixels.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    const std::string header = "IHDR" + bigEndian(width) + bigEndian(height) + std::string("\x08\x02\x00\x00\x00", 5);
    // A little of a data chunk after the header, so that the header is read as whole.
    const std::string data = "IDATxxxx";
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + header + bigEndian(crc32(header)) + bigEndian(4) +
           data + bigEndian(crc32(data));
}

// jpeg with an EXIF segment whose one tag is the orientation, right after
// its start marker (ImageMagick writes the tag only into EXIF it was given).
std::string withOrientation(const std::string& jpeg, int orientation) {
    // Big-endian TIFF header, one entry: tag 0x0112, SHORT, count 1, the value; no next directory.
    const std::string exif = std::string("Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0", 25) +
                             static_cast<char>(orientation) + std::string(6, '\0');
    const std::size_t length = exif.size() + 2;
    return jpeg.substr(0, 2) + "\xff\xe1" + static_cast<char>(length >> 8) + static_cast<char>(length & 0xff) + exif +
           jpeg.substr(2);
}

class RenderCover : public ScratchTest {
protected:
    // Makes name with ImageMagick's convert from arguments.
    void makePicture(const std::vector<std::string>& arguments) {
        std::vector<std::string> command{"convert"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const ProgramResult made = runCommand(dir_, command, "");
        ASSERT_EQ(made.status, 0) << made.err;
    }
    // A 320x200 picture (the front's shape), red above and blue below, as name.
    void makeRedOverBlue(const std::string& name, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments{"-size", "320x200", "xc:red", "-fill", "blue", "-draw", "rectangle 0,100 320,200"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        arguments.push_back(name);
        makePicture(arguments);
    }
    // Draws the tape text with a cover to card.png at kDpi, with arguments.
    ProgramResult draw(const std::string& cover, const std::vector<std::string>& arguments = {}) {
        file("tapes.txt", tapeText(cover));
        std::vector<std::string> command{CASSFOLD_RENDER_BINARY, "--card", "--dpi=" + std::to_string(kDpi), "-o", "card.png"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        command.push_back("tapes.txt");
        return runCommand(dir_, command, "");
    }
    // The drawn card's colour at (x, y) inches from the card's top-left corner.
    std::optional<Colour> cardColour(double x, double y, double bleed = 0) {
        if (!exists("card.ppm")) {
            const ProgramResult converted = runCommand(dir_, {"convert", "card.png", "card.ppm"}, "");
            EXPECT_EQ(converted.status, 0) << converted.err;
        }
        const double margin = kSheetMargin + bleed;
        return colourAt(readFile(path("card.ppm")), static_cast<int>((margin + x) * kDpi),
                        static_cast<int>((margin + y) * kDpi));
    }
};

// Each kind of picture fills the front the right way up: red at its top,
// blue at its foot, and nothing of it past the front.
TEST_F(RenderCover, PicturesFillTheFrontTheRightWayUp) {
    struct Case {
        const char* what;
        const char* file;
        std::vector<std::string> made;  // convert's arguments after the picture is drawn
    };
    const Case cases[] = {
        {"PNG", "cover.png", {}},
        {"JPEG", "cover.jpg", {}},
        {"WebP", "cover.webp", {}},
        // gdk-pixbuf reads Adobe's inverted CMYK; a wrong reading shows cyan and yellow.
        {"CMYK JPEG", "cmyk.jpg", {"-colorspace", "CMYK"}},
        // Stored turned a quarter left; the EXIF tag (6) turns it back.
        {"EXIF-turned JPEG", "turned.jpg", {"-rotate", "-90"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeRedOverBlue(c.file, c.made);
        if (std::string(c.file) == "turned.jpg") {
            writeFile(path(c.file), withOrientation(readFile(path(c.file)), 6));
            const ProgramResult tag = runCommand(dir_, {"identify", "-format", "%[orientation]", c.file}, "");
            ASSERT_EQ(tag.out, "RightTop") << tag.err;
        }
        const ProgramResult result = draw(c.file);
        ASSERT_EQ(result.status, 0) << result.err;
        ASSERT_TRUE(cardColour(0.05, 0.05));
        EXPECT_TRUE(near(*cardColour(0.05, 0.05), kRed));
        EXPECT_TRUE(near(*cardColour(3.95, 0.3), kRed));
        EXPECT_TRUE(near(*cardColour(0.05, kFrontHeight - 0.05), kBlue));
        EXPECT_TRUE(near(*cardColour(3.95, kFrontHeight - 0.3), kBlue));
        // The spine and the paper beside the card stay white.
        EXPECT_EQ(*cardColour(0.05, kFrontHeight + kSpineHeight / 2), kWhite);
        EXPECT_EQ(*cardColour(-0.1, 0.5), kWhite);
        std::filesystem::remove(path("card.ppm"));
    }
}

// With a bleed the picture runs past the trim on the card's edges, not
// past the fold into the spine.
TEST_F(RenderCover, TheBleedTakesThePicturePastTheTrim) {
    constexpr double kBleed = 0.125;
    makeRedOverBlue("cover.png");
    const ProgramResult result = draw("cover.png", {"--bleed"});
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_TRUE(cardColour(-kBleed / 2, 0.5, kBleed));
    EXPECT_TRUE(near(*cardColour(-kBleed / 2, 0.5, kBleed), kRed));
    EXPECT_TRUE(near(*cardColour(4 + kBleed / 2, kFrontHeight - 0.3, kBleed), kBlue));
    EXPECT_TRUE(near(*cardColour(1.0, -kBleed / 2, kBleed), kRed));
    EXPECT_EQ(*cardColour(0.05, kFrontHeight + kSpineHeight / 2, kBleed), kWhite);
}

// --cover stands for the tape's own /cover; a picture too small for the
// front is drawn, with a line giving its resolution there.
TEST_F(RenderCover, TheCommandLinesCoverWinsAndALowResolutionIsSaid) {
    makeRedOverBlue("cover.png");
    makePicture({"-size", "320x200", "xc:blue", "blue.png"});
    const ProgramResult result = draw("cover.png", {"--cover=blue.png"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(near(*cardColour(0.05, 0.05), kBlue));
    // Scaled to cover the front: 200 pixels over its 2.5625 inches.
    EXPECT_EQ(result.err, "cassfold-render: warning: mix.txt: the cover is 78 ppi on the card, under 200 ppi: "
                          "it prints blurred\n");

    std::filesystem::remove(path("card.ppm"));
    makePicture({"-size", "1000x800", "xc:red", "sharp.png"});
    const ProgramResult sharp = draw("sharp.png");
    ASSERT_EQ(sharp.status, 0) << sharp.err;
    EXPECT_EQ(sharp.err, "");
    EXPECT_TRUE(near(*cardColour(0.05, kFrontHeight - 0.05), kRed));
}

// A picture that cannot be one is one line and status 1, and no card is written.
TEST_F(RenderCover, PicturesThatCannotBeReadAreRefusedWithNothingWritten) {
    file("junk.png", "not a picture at all\n");
    file("huge.png", pngHeaderOnly(20000, 20000));
    file("cut.png", pngHeaderOnly(40, 40));
    makePicture({"-size", "40x40", "xc:red", "cover.gif"});
    struct Case {
        const char* file;
        const char* why;
    };
    const Case cases[] = {
        {"missing.png", "No such file or directory"},
        {"junk.png", "it is not a PNG, JPEG or WebP picture"},
        {"cover.gif", "it is not a PNG, JPEG or WebP picture"},
        {"huge.png", "20000x20000 pixels is more than a cover may have (100 million)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        for (const char* format : {"png", "pdf"}) {
            const ProgramResult result = draw("", {std::string("--cover=") + c.file, std::string("--format=") + format});
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, std::string("cassfold-render: mix.txt: cannot read the cover ") + c.file + ": " + c.why + "\n");
            EXPECT_FALSE(exists("card.png"));
        }
    }
    // A PNG cut short after its header is named too, with the decoder's reason.
    const ProgramResult cut = draw("cut.png");
    EXPECT_EQ(cut.status, 1);
    EXPECT_TRUE(cut.err.starts_with("cassfold-render: mix.txt: cannot read the cover cut.png: ")) << cut.err;
    EXPECT_EQ(cut.err.find('\n'), cut.err.size() - 1) << cut.err;
    EXPECT_FALSE(exists("card.png"));
}

// One row of pdfimages -list: its encoding, size and object number.
struct ListedImage {
    std::string encoding;
    int width = 0;
    int height = 0;
    int object = 0;
};

std::vector<ListedImage> listedImages(const std::string& listing) {
    std::vector<ListedImage> images;
    std::istringstream lines(listing);
    std::string line;
    for (int skipped = 0; skipped < 2 && std::getline(lines, line); ++skipped) {}
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string page, number, type, colour, components, bits, interpolate, generation, xppi, yppi;
        ListedImage image;
        fields >> page >> number >> type >> image.width >> image.height >> colour >> components >> bits >> image.encoding >>
            interpolate >> image.object >> generation >> xppi >> yppi;
        images.push_back(image);
    }
    return images;
}

// In a PDF an upright RGB JPEG is its own bytes, one image for a sheet of
// four cards; a CMYK or an EXIF-turned JPEG is decoded, never passed on.
TEST_F(RenderCover, APdfHoldsAnUprightRgbJpegAsItIsOnceASheet) {
    makeRedOverBlue("rgb.jpg", {"-resize", "1000x625"});
    makeRedOverBlue("cmyk.jpg", {"-resize", "1000x625", "-colorspace", "CMYK"});
    makeRedOverBlue("stored.jpg", {"-resize", "1000x625", "-rotate", "-90"});
    writeFile(path("turned.jpg"), withOrientation(readFile(path("stored.jpg")), 6));
    std::string tapes = "cassfold-tapes 1\n";
    for (int card = 1; card <= 4; ++card) {
        tapes += "tape t" + std::to_string(card) + ".txt\ntitle A Mix " + std::to_string(card) + "\ntrack A 100 One\nend\n";
    }
    file("tapes.txt", tapes);
    struct Case {
        const char* cover;
        const char* encoding;
    };
    for (const Case& c : {Case{"rgb.jpg", "jpeg"}, Case{"cmyk.jpg", "image"}, Case{"turned.jpg", "image"}}) {
        SCOPED_TRACE(c.cover);
        const ProgramResult result = runCommand(
            dir_, {CASSFOLD_RENDER_BINARY, "--card", "--sheet=letter", std::string("--cover=") + c.cover, "-o", "sheet.pdf", "tapes.txt"}, "");
        ASSERT_EQ(result.status, 0) << result.err;
        const ProgramResult list = runCommand(dir_, {"pdfimages", "-list", "sheet.pdf"}, "");
        ASSERT_EQ(list.status, 0) << list.err;
        const std::vector<ListedImage> images = listedImages(list.out);
        ASSERT_EQ(images.size(), 4u) << list.out;
        for (const ListedImage& image : images) {
            EXPECT_EQ(image.encoding, c.encoding);
            EXPECT_EQ(image.width, 1000);
            EXPECT_EQ(image.height, 625);
            EXPECT_EQ(image.object, images.front().object) << list.out;
        }
        if (std::string(c.encoding) == "jpeg") {
            // The stream pdfimages takes out is the file, byte for byte.
            const ProgramResult taken = runCommand(dir_, {"pdfimages", "-j", "-f", "1", "-l", "1", "sheet.pdf", "taken"}, "");
            ASSERT_EQ(taken.status, 0) << taken.err;
            EXPECT_TRUE(readFile(path("taken-000.jpg")) == readFile(path(c.cover)));
        }
    }
}

}  // namespace
