// Streams written from Epson's printer manuals, rendered with the program
// and read back with poppler: user-defined characters in the 9-pin and the
// 24-pin form, the skip over the perforation, the letter-quality densities,
// and the paper, page length and code page chosen on the command line.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/program_run.h"
#include "support/escp_commands.h"
#include "support/ink_spots.h"

namespace {

using namespace sent;

class RenderManualTest : public ScratchTest {
protected:
    // Renders stream with the options given into out; fails the test when that fails.
    void render(const std::string& stream, std::vector<std::string> options, const std::string& out) {
        writeFile(path("stream.prn"), stream);
        std::vector<std::string> command{CASSFOLD_RENDER_BINARY};
        command.insert(command.end(), options.begin(), options.end());
        command.insert(command.end(), {"-o", out, "stream.prn"});
        const ProgramResult result = runCommand(dir_, command, "");
        EXPECT_EQ(result.status, 0) << result.err;
    }

    // The text of each page of pdf, as pdftotext lays it out.
    std::vector<std::string> pages(const std::string& pdf) const {
        const ProgramResult result = runCommand(dir_, {"pdftotext", "-layout", pdf, "-"}, "");
        EXPECT_EQ(result.status, 0) << result.err;
        std::vector<std::string> texts;
        std::string::size_type start = 0;
        for (std::string::size_type end; (end = result.out.find('\f', start)) != std::string::npos; start = end + 1) {
            texts.push_back(result.out.substr(start, end - start));
        }
        return texts;
    }

    // Where pdftotext finds a word in pdf: its page (from 0; -1 when nowhere) and the top of its box.
    struct Word {
        int page = -1;
        double top = 0;
    };
    Word word(const std::string& pdf, const std::string& text) const {
        const ProgramResult result = runCommand(dir_, {"pdftotext", "-bbox", pdf, "-"}, "");
        EXPECT_EQ(result.status, 0) << result.err;
        Word found;
        int page = -1;
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("<page ") != std::string::npos) ++page;
            const std::string::size_type at = line.find(">" + text + "</word>");
            const std::string::size_type top = line.find("yMin=\"");
            if (at == std::string::npos || top == std::string::npos) continue;
            found.page = page;
            found.top = std::stod(line.substr(top + 6));
            return found;
        }
        return found;
    }

    // What pdfinfo says of pdf.
    std::string info(const std::string& pdf) const {
        const ProgramResult result = runCommand(dir_, {"pdfinfo", pdf}, "");
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }
};

// count lines "L01" to "Lnn", each ended by CR LF.
std::string numberedLines(int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) lines += (i < 10 ? "L0" : "L") + std::to_string(i) + kCarriageReturn + kLineFeed;
    return lines;
}

// The number of the page (from 0) whose text holds line; -1 when none does.
int pageOf(const std::vector<std::string>& texts, const std::string& line) {
    for (std::size_t page = 0; page < texts.size(); ++page) {
        if (texts[page].find(line) != std::string::npos) return static_cast<int>(page);
    }
    return -1;
}

// ESC & as the FX manual gives it (NUL n m, then an attribute byte and 11
// columns a character) and as the LQ manual gives it (NUL n m, then a0 a1
// a2 and a1 columns of three bytes): the definitions' bytes, control codes
// among them, are data, so the text around them prints as one line.
TEST_F(RenderManualTest, UserDefinedCharactersInEachHeadsForm) {
    const std::string controls = kCarriageReturn + kLineFeed + kFormFeed + kEscape;
    std::string nineColumns = controls + controls + "\x7f\x7f\x7f";  // 11 columns
    const std::string nine = defineCharacters('A', 'B', byte(0x8b) + nineColumns + byte(0x0b) + nineColumns);
    std::string twentyFourColumns;
    for (int i = 0; i < 9; ++i) twentyFourColumns += controls;  // 12 columns of 3 bytes
    const std::string twentyFour = defineCharacters('A', 'A', bytes({0, 12, 0}) + twentyFourColumns);
    struct DefineCase {
        const char* name;
        std::string definition;
        std::vector<std::string> options;
    };
    const std::vector<DefineCase> cases = {
        {"9 pins", nine, {}},
        {"24 pins", twentyFour, {"--pins=24"}},
        {"24 pins, letter quality", quality(1) + twentyFour, {"--pins=24"}},
    };
    for (const DefineCase& c : cases) {
        SCOPED_TRACE(c.name);
        render(kInitialise + "Defined" + c.definition + " here" + selectUserSet(1) + " AB" + selectUserSet(0) + kFormFeed,
               c.options, "defined.pdf");
        const std::vector<std::string> texts = pages("defined.pdf");
        ASSERT_EQ(texts.size(), 1u);
        // The virtual printer keeps no defined shapes: ESC % 1 prints the built-in ones.
        EXPECT_NE(texts[0].find("Defined here AB"), std::string::npos) << texts[0];
    }
}

// ESC N n on continuous paper: the last n lines of every 66-line form are
// skipped, so line 61 starts the next page; ESC O prints every line again.
TEST_F(RenderManualTest, SkipOverThePerforation) {
    struct SkipCase {
        const char* name;
        std::string start;
        std::vector<std::string> options;
        std::string firstOfPageTwo;
    };
    const std::vector<SkipCase> cases = {
        {"ESC N 6", skipPerforation(6), {}, "L61"},
        {"ESC N 6 then ESC O", skipPerforation(6) + kNoPerforationSkip, {}, "L67"},
        {"24 pins on continuous paper", skipPerforation(6), {"--pins=24", "--paper=continuous"}, "L61"},
        {"ESC N 3 and a form of 30 lines", pageLengthLines(30) + skipPerforation(3), {}, "L28"},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        render(kInitialise + c.start + numberedLines(70), c.options, "skip.pdf");
        const std::vector<std::string> texts = pages("skip.pdf");
        ASSERT_GE(texts.size(), 2u);
        const int first = std::stoi(c.firstOfPageTwo.substr(1));
        const std::string before = (first - 1 < 10 ? "L0" : "L") + std::to_string(first - 1);
        EXPECT_EQ(pageOf(texts, before), 0);
        EXPECT_EQ(pageOf(texts, c.firstOfPageTwo), 1);
    }
}

// Letter quality on a 24-pin printer prints 360 dots per inch at every
// pitch; a 9-pin printer prints it at the density of draft. An underline of
// four pica cells (48 columns at draft) is every other column: 24 dots
// apart at 120 per inch, but at 360 per inch the dots, 0.2 mm across, touch.
TEST_F(RenderManualTest, LetterQualityDensities) {
    struct DensityCase {
        const char* name;
        std::string quality;
        std::vector<std::string> options;
        std::size_t spots;
    };
    const std::vector<DensityCase> cases = {
        {"24-pin draft", quality(0), {"--pins=24"}, 24},
        {"24-pin letter quality", quality(1), {"--pins=24"}, 1},
        {"9-pin letter quality", quality(1), {}, 24},
        {"9-pin draft", quality(0), {}, 24},
    };
    for (const DensityCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> options = c.options;
        options.push_back("--look=dots");
        render(kInitialise + c.quality + underline(1) + "    " + kFormFeed, options, "quality.pdf");
        const ProgramResult pixels =
            runCommand(dir_, {"pdftoppm", "-gray", "-r", "600", "-f", "1", "-l", "1", "quality.pdf"}, "");
        ASSERT_EQ(pixels.status, 0) << pixels.err;
        const std::vector<test_support::InkSpot> spots = test_support::inkSpots(test_support::readPgm(pixels.out));
        EXPECT_EQ(spots.size(), c.spots);
        // Together the spots reach across the four cells, 0.4 inch: 240 pixels at 600 dpi.
        if (spots.empty()) continue;
        int left = spots[0].left;
        int right = spots[0].right;
        for (const test_support::InkSpot& spot : spots) {
            left = std::min(left, spot.left);
            right = std::max(right, spot.right);
        }
        EXPECT_NEAR(right - left, 240, 8);
    }
}

// --paper: continuous paper prints a line across the perforation, single
// sheets put it on the next sheet. At 50/360 inch (ESC + counts so on both
// printers) the 80th line starts 2 points above the end of an 11-inch form:
// on continuous paper it stays there, across the perforation (where
// pdftotext reads no word, its baseline being past the page), and the 81st
// line is 8 points down the next page; on sheets the 80th starts the next
// sheet and the 81st is 10 points down it.
TEST_F(RenderManualTest, PaperFromTheCommandLine) {
    struct PaperCase {
        std::vector<std::string> options;
        int pageOfLine80;
        double topOfLine81;
    };
    const std::vector<PaperCase> cases = {
        {{}, -1, 8},
        {{"--paper=sheet"}, 1, 10},
        {{"--pins=24"}, 1, 10},
        {{"--pins=24", "--paper=continuous"}, -1, 8},
    };
    for (const PaperCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        render(kInitialise + spacing360(50) + numberedLines(81), c.options, "paper.pdf");
        const Word line79 = word("paper.pdf", "L79");
        const Word line80 = word("paper.pdf", "L80");
        const Word line81 = word("paper.pdf", "L81");
        EXPECT_EQ(line79.page, 0);
        EXPECT_EQ(line80.page, c.pageOfLine80);
        EXPECT_EQ(line81.page, 1);
        // The 79th line's top is 780 points down the first page: the words stand as far below their lines' tops.
        EXPECT_NEAR(line81.top - (line79.top - 780), c.topOfLine81, 0.01);
    }
}

// --page-length is the form until the stream sets one: ESC C n in lines of
// the spacing, ESC C NUL n in inches.
TEST_F(RenderManualTest, PageLengthFromTheCommandLineUntilTheStreamSetsOne) {
    struct LengthCase {
        const char* name;
        std::string start;
        std::vector<std::string> options;
        std::string size;
    };
    const std::vector<LengthCase> cases = {
        {"the default, 11 inches", "", {}, "612 x 792 pts"},
        {"--page-length=297mm", "", {"--page-length=297mm"}, "612 x 841.89 pts"},
        {"--page-length=12in on sheets", "", {"--page-length=12in", "--paper=sheet"}, "612 x 864 pts"},
        {"ESC C 33 over --page-length", pageLengthLines(33), {"--page-length=297mm"}, "612 x 396 pts"},
        {"ESC C NUL 12 over --page-length", pageLengthInches(12), {"--page-length=297mm"}, "612 x 864 pts"},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        render(kInitialise + c.start + "one" + kFormFeed + "two" + kFormFeed, c.options, "length.pdf");
        const std::string said = info("length.pdf");
        EXPECT_NE(said.find("Pages:           2\n"), std::string::npos) << said;
        EXPECT_NE(said.find(c.size), std::string::npos) << said;
    }
}

// --codepage fills the upper half of the character tables: letters of each
// code page's chart in Epson's and IBM's manuals.
TEST_F(RenderManualTest, CodePagesFromTheCommandLine) {
    struct CodePageCase {
        const char* codePage;
        std::string bytes;
        const char* letters;
    };
    const std::vector<CodePageCase> cases = {
        {"437", "\x82\x84\x9b\xe1", "éä¢ß"},
        {"850", "\x9b\x9d\xd5\xb5", "øØıÁ"},
        {"852", "\xa5\xa7\x9f\xe7\xd8", "ąžčšě"},
        {"857", "\x8d\x98\x9e\x9f\xa7", "ıİŞşğ"},
        {"860", "\x84\x94\x8e\x99", "ãõÃÕ"},
        {"863", "\x84\x8e\x87\x88", "ÂÀçê"},
        {"865", "\x9b\x9d\xaf", "øØ¤"},
        {"866", "\x8f\xe0\xa8\xa2\xa5\xe2", "Привет"},
        {"1252", "\x80\x8a\x9c\xe9", "€Šœé"},
    };
    for (const CodePageCase& c : cases) {
        SCOPED_TRACE(c.codePage);
        render(kInitialise + c.bytes + kCarriageReturn + kLineFeed, {std::string("--codepage=") + c.codePage}, "page.pdf");
        const std::vector<std::string> texts = pages("page.pdf");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(c.letters), std::string::npos) << texts[0];
    }
}

}  // namespace
