// Printer captures as users bring them to cassfold-render: a French listing
// from a 9-pin FX-80 and an invoice from a 24-pin printer, rendered with the
// program and read back with poppler's pdftotext and pdftoppm.

#include <string>
#include <vector>

#include "e2e/program_run.h"
#include "support/escp_commands.h"

namespace {

using namespace sent;

// Dots per inch the invoice is looked at with: one pixel a 24-pin dot row.
constexpr int kDotsPerInch = 180;

class RenderCaptureTest : public ScratchTest {
protected:
    ProgramResult render(const std::vector<std::string>& args) const {
        std::vector<std::string> command{CASSFOLD_RENDER_BINARY};
        command.insert(command.end(), args.begin(), args.end());
        return runCommand(dir_, command, "");
    }

    // The text pdftotext reads from pdf, laid out as on the page.
    std::string text(const std::string& pdf) const {
        const ProgramResult result = runCommand(dir_, {"pdftotext", "-layout", pdf, "-"}, "");
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }

    // The pixel rows of the first page of pdf, at kDotsPerInch, without
    // smoothing, above row below that have a dark pixel in column x.
    std::vector<int> darkRows(const std::string& pdf, int x, int below) const {
        const ProgramResult result = runCommand(
            dir_, {"pdftoppm", "-gray", "-r", std::to_string(kDotsPerInch), "-aa", "no", "-aaVector", "no", "-singlefile",
                   "-f", "1", "-l", "1", pdf, "page"},
            "");
        EXPECT_EQ(result.status, 0) << result.err;
        const std::string pgm = readFile(path("page.pgm"));
        // P5, width, height, 255, one whitespace byte, then the rows.
        std::size_t at = 0;
        std::vector<int> header;
        while (header.size() < 3 && at < pgm.size()) {
            while (at < pgm.size() && (pgm[at] < '0' || pgm[at] > '9')) ++at;
            std::size_t end = at;
            while (end < pgm.size() && pgm[end] >= '0' && pgm[end] <= '9') ++end;
            if (at > 1) header.push_back(std::stoi(pgm.substr(at, end - at)));
            at = end;
        }
        std::vector<int> rows;
        if (header.size() < 3) {
            ADD_FAILURE() << "not a PGM file";
            return rows;
        }
        const int width = header[0];
        const int height = header[1];
        const std::size_t pixels = at + 1;
        for (int row = 0; row < height && row < below; ++row) {
            const std::size_t index = pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            if (index < pgm.size() && static_cast<unsigned char>(pgm[index]) < 128) rows.push_back(row);
        }
        return rows;
    }
};

// A listing printed with the French national set: its braces and at signs
// are the accented letters of the text.
TEST_F(RenderCaptureTest, FrenchListingReadsInFrench) {
    const std::string listing = kInitialise + international(1) + quality(0) +
                                "GESTION DES COMPTES - {tat du 12/03/1987\r\n"
                                "Appuyer sur RETURN pour ex{cuter la proc{dure\r\n"
                                "Ce programme a {t{ cr{{ @ Paris, |a va\r\n" +
                                kFormFeed;
    writeFile(path("listing.prn"), listing);
    ASSERT_EQ(render({"-o", "listing.pdf", "listing.prn"}).status, 0);
    const std::string french = text("listing.pdf");
    for (const char* word : {"état", "exécuter", "procédure", "été créé à Paris", "ùa"}) {
        EXPECT_NE(french.find(word), std::string::npos) << word << " in:\n" << french;
    }
    EXPECT_EQ(french.find('{'), std::string::npos);
    // Without ESC R the same bytes are ASCII, as an American printer prints them.
    writeFile(path("american.prn"), kInitialise + "ex{cuter @\r\n");
    ASSERT_EQ(render({"-o", "american.pdf", "american.prn"}).status, 0);
    EXPECT_NE(text("american.pdf").find("ex{cuter @"), std::string::npos);
}

// A 24-pin invoice prints its letterhead as 24-dot bands, ESC 3 24 apart:
// 24/180 inch, so each band starts right under the one before. Counted in
// 1/216 inch, as a 9-pin printer counts ESC 3, they would overlap.
TEST_F(RenderCaptureTest, TwentyFourPinInvoiceBandsAtTheirSpacing) {
    // Each band: ten columns of only its top dot.
    std::string topDots;
    for (int column = 0; column < 10; ++column) topDots += bytes({0x80, 0x00, 0x00});
    const std::string band = image(33, 10, topDots) + "\r\n";
    const std::string invoice = kInitialise + spacing216(24) + band + band + band + "\x1b\x32" + "INVOICE No 4711\r\n" +
                                "Total due: 125.00\r\n" + kFormFeed;
    writeFile(path("invoice.prn"), invoice);
    ASSERT_EQ(render({"--pins=24", "-o", "invoice.pdf", "invoice.prn"}).status, 0);
    // The bands start at the first column, 0.25 inch in: sample a pixel inside their columns.
    const int column = kDotsPerInch / 4 + 2;
    // The letterhead is the first 72 rows; the text comes after it.
    const int letterhead = 3 * 24;
    const std::vector<int> rows = darkRows("invoice.pdf", column, letterhead);
    EXPECT_EQ(rows, (std::vector<int>{0, 24, 48}));
    EXPECT_NE(text("invoice.pdf").find("INVOICE No 4711"), std::string::npos);
    // The same capture on the 9-pin printer: the bands come 20 rows apart.
    ASSERT_EQ(render({"--pins=9", "-o", "nine.pdf", "invoice.prn"}).status, 0);
    EXPECT_EQ(darkRows("nine.pdf", column, letterhead), (std::vector<int>{0, 20, 40}));
}

// Each profile and paper the command line chooses, and the code page.
TEST_F(RenderCaptureTest, CodePageAndPaperFromTheCommandLine) {
    writeFile(path("cyrillic.prn"), kInitialise + "\x8f\xe0\xa8\xa2\xa5\xe2\r\n");
    ASSERT_EQ(render({"--codepage=866", "-o", "cyrillic.pdf", "cyrillic.prn"}).status, 0);
    EXPECT_NE(text("cyrillic.pdf").find("Привет"), std::string::npos);

    // Twelve-inch forms: two pages of 864 points.
    writeFile(path("forms.prn"), "one" + kFormFeed + "two" + kFormFeed);
    ASSERT_EQ(render({"--page-length=12in", "-o", "forms.pdf", "forms.prn"}).status, 0);
    const ProgramResult info = runCommand(dir_, {"pdfinfo", "forms.pdf"}, "");
    EXPECT_NE(info.out.find("Pages:           2\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("612 x 864 pts"), std::string::npos) << info.out;
}

}  // namespace
