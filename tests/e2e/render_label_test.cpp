// The virtual printer as users meet it: cassfold-render on the printer file
// cassfold writes, read back by poppler's pdftotext and libxml2's xmllint.

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/pdf_text.h"
#include "e2e/program_run.h"

namespace {

// Where column 0 is printed on the whole page: the default 0.25-inch margin.
constexpr double kMargin = 18.0;
// Cell widths in points of the label's pitches.
constexpr double kCondensedPica = 72.0 / (120.0 / 7.0);  // 17.14 cpi: the titles
constexpr double kElite = 6.0;                            // 12 cpi: the column header
constexpr double kCondensedElite = 3.6;                   // 20 cpi: the body
constexpr double kPitchTolerance = 0.01;                  // 1 %
constexpr double kPositionTolerance = 0.05;               // points
// ESC 0: the label's lines are 1/8 inch apart.
constexpr double kLineSpacing = 9.0;

// The words of a text, split at spaces.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool sameLine(const Word& a, const Word& b) { return std::abs(a.yMax - b.yMax) < kPositionTolerance; }

// The words of phrase, found one after another on one line of text (and
// making up the whole line when wholeLine is set); empty when absent.
std::vector<Word> findPhrase(const PdfText& text, const std::string& phrase, bool wholeLine = false) {
    const std::vector<std::string> wanted = wordsOf(phrase);
    const std::vector<Word>& words = text.words;
    for (std::size_t start = 0; start + wanted.size() <= words.size(); ++start) {
        const std::size_t end = start + wanted.size();
        bool found = true;
        for (std::size_t i = start; i < end && found; ++i) found = words[i].text == wanted[i - start] && sameLine(words[i], words[start]);
        if (found && wholeLine) {
            found = (start == 0 || !sameLine(words[start - 1], words[start])) &&
                    (end == words.size() || !sameLine(words[end], words[start]));
        }
        if (found) return {words.begin() + static_cast<long>(start), words.begin() + static_cast<long>(end)};
    }
    ADD_FAILURE() << "phrase not found: " << phrase;
    return {};
}

// The width of one character cell across phrase, whose words are one space apart.
double pitchOf(const PdfText& text, const std::string& phrase) {
    const std::vector<Word> words = findPhrase(text, phrase);
    if (words.empty()) return 0;
    return (words.back().xMax - words.front().xMin) / static_cast<double>(phrase.size());
}

class RenderLabelTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        const std::string examples = std::string(CASSFOLD_SOURCE_DIR) + "/examples/";
        const ProgramResult printed = run({"-y", "-P", "label.prn", examples + "side-a.txt", examples + "side-b.txt"});
        ASSERT_EQ(printed.status, 0) << printed.err;
        label_ = readFile(path("label.prn"));
        ASSERT_FALSE(label_.empty());
    }

    ProgramResult render(const std::vector<std::string>& args, const std::string& input = "") const {
        std::vector<std::string> command{CASSFOLD_RENDER_BINARY};
        command.insert(command.end(), args.begin(), args.end());
        return runCommand(dir_, command, input);
    }

    // Every word the example label prints: titles, group, tracks, header and rule.
    static std::vector<std::string> labelWords() {
        std::vector<std::string> words = wordsOf("Side A Side B --------------------- -----------------------");
        for (const char* side : {"side-a.txt", "side-b.txt"}) {
            const std::string text = readFile(std::string(CASSFOLD_SOURCE_DIR) + "/examples/" + side);
            for (const std::string& word : wordsOf(text)) {
                if (word != "/group") words.push_back(word);
            }
        }
        std::sort(words.begin(), words.end());
        return words;
    }

    static std::vector<std::string> sortedWords(const PdfText& text) {
        std::vector<std::string> words;
        for (const Word& word : text.words) words.push_back(word.text);
        std::sort(words.begin(), words.end());
        return words;
    }

    std::string label_;
};

TEST_F(RenderLabelTest, PdfGivesBackTheLabelsWordsAtTheirPitches) {
    const ProgramResult rendered = render({"label.prn", "-o", "label.pdf"});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_EQ(rendered.err, "");
    const PdfText text = readPdf(dir_, "label.pdf");
    EXPECT_NEAR(text.width, 612.0, kPositionTolerance);
    EXPECT_NEAR(text.height, 792.0, kPositionTolerance);
    EXPECT_EQ(sortedWords(text), labelWords());

    struct PitchCase {
        const char* phrase;
        double cell;
    };
    const PitchCase pitches[] = {
        {"Summer Drive Mix 1987 - Side Two", kCondensedPica},
        {"The Night Rollers", kCondensedPica},
        {"Side A", kElite},
        {"Neon Lights Over the Harbour", kCondensedElite},
        {"Postcards From a Town I Never", kCondensedElite},
    };
    for (const PitchCase& c : pitches) {
        SCOPED_TRACE(c.phrase);
        EXPECT_NEAR(pitchOf(text, c.phrase) / c.cell, 1.0, kPitchTolerance);
    }
}

TEST_F(RenderLabelTest, PdfLinesStandAtTheirColumnsAndSpacing) {
    ASSERT_EQ(render({"label.prn", "-o", "label.pdf"}).status, 0);
    const PdfText text = readPdf(dir_, "label.pdf");

    // Where each line's first word starts: every line's column 0 is at the
    // same x, so a word's x is the margin plus its column times its cell.
    struct ColumnCase {
        const char* phrase;
        int column;
        double cell;
    };
    const ColumnCase columns[] = {
        {"The Night Rollers", 0, kCondensedPica},
        {"---------------------", 0, kElite},
        {"Side A", 7, kElite},
        {"Side B", 31, kElite},
        {"Midnight Highway", 1, kCondensedElite},
        {"Neon Lights", 1, kCondensedElite},
        {"(Extended Version,", 3, kCondensedElite},
        {"Last Train to Brighton", 1, kCondensedElite},
        {"Sunrise on Route 9", 38, kCondensedElite},
        {"Visited, Part One", 40, kCondensedElite},
        {"Goodnight, Boulevard", 38, kCondensedElite},
    };
    for (const ColumnCase& c : columns) {
        SCOPED_TRACE(c.phrase);
        const std::vector<Word> words = findPhrase(text, c.phrase);
        ASSERT_FALSE(words.empty());
        EXPECT_NEAR(words.front().xMin, kMargin + c.column * c.cell, kPositionTolerance);
    }
    // Both titles are right-aligned to the 62 columns of condensed pica.
    EXPECT_NEAR(findPhrase(text, "Summer Drive Mix 1987", true).back().xMax, kMargin + 62 * kCondensedPica, kPositionTolerance);
    EXPECT_NEAR(findPhrase(text, "Side Two").back().xMax, kMargin + 62 * kCondensedPica, kPositionTolerance);

    // Header, rule and body lines follow each other 1/8 inch apart.
    const char* lines[] = {"Side A", "---------------------", "Midnight", "Neon", "(Extended", "Roxy", "Coastline",
                           "Radio", "Paper", "Last"};
    for (std::size_t i = 1; i < std::size(lines); ++i) {
        SCOPED_TRACE(lines[i]);
        const double above = findPhrase(text, lines[i - 1]).front().yMax;
        const double below = findPhrase(text, lines[i]).front().yMax;
        EXPECT_NEAR(below - above, kLineSpacing, kPositionTolerance);
    }
    // The titles too; the double-height group shares title B's line, twice as tall.
    const Word titleA = findPhrase(text, "Summer Drive Mix 1987", true).front();
    const Word titleB = findPhrase(text, "Summer Drive Mix 1987 - Side Two").front();
    const Word group = findPhrase(text, "The Night Rollers").front();
    EXPECT_NEAR(titleB.yMax - titleA.yMax, kLineSpacing, kPositionTolerance);
    EXPECT_NEAR((group.yMax - group.yMin) / (titleB.yMax - titleB.yMin), 2.0, 0.02);
    EXPECT_LT(std::abs(group.yMax - titleB.yMax), titleB.yMax - titleB.yMin);
    EXPECT_LT(group.yMin, titleA.yMax);
}

TEST_F(RenderLabelTest, MarginMovesEveryLine) {
    ASSERT_EQ(render({"--margin=1in", "label.prn", "-o", "label.pdf"}).status, 0);
    const PdfText text = readPdf(dir_, "label.pdf");
    EXPECT_NEAR(findPhrase(text, "---------------------").front().xMin, 72.0, kPositionTolerance);
    EXPECT_NEAR(findPhrase(text, "Midnight").front().xMin, 72.0 + kCondensedElite, kPositionTolerance);
}

TEST_F(RenderLabelTest, PngSizeFollowsTheDpiAndTheCrop) {
    ASSERT_EQ(render({"--crop", "label.prn", "-o", "cropped.pdf"}).status, 0);
    const PdfText cropped = readPdf(dir_, "cropped.pdf");
    // The widest line is the rule, 46 elite cells; 3 points of cut padding
    // and an 18-point margin for the cut marks go round it on both sides.
    EXPECT_NEAR(cropped.width, 46 * kElite + 2 * (3 + 18), kPositionTolerance);
    EXPECT_GT(cropped.height, 30 * kLineSpacing);
    EXPECT_LT(cropped.height, 792.0 / 2);
    EXPECT_EQ(sortedWords(cropped), labelWords());
    struct SizeCase {
        std::vector<std::string> options;
        long width;
        long height;
    };
    const SizeCase cases[] = {
        {{"--dpi=100"}, 850, 1100},
        {{}, 2550, 3300},
        {{"--crop", "--dpi=150"}, std::lround(cropped.width * 150 / 72), std::lround(cropped.height * 150 / 72)},
        {{"--crop"}, std::lround(cropped.width * 300 / 72), std::lround(cropped.height * 300 / 72)},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"-o", "label.png", "label.prn"});
        const ProgramResult rendered = render(args);
        ASSERT_EQ(rendered.status, 0) << rendered.err;
        const std::string png = readFile(path("label.png"));
        ASSERT_GT(png.size(), 24u);
        ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        auto bigEndian = [&png](std::size_t at) {
            long value = 0;
            for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(png[at + i]);
            return value;
        };
        EXPECT_EQ(bigEndian(16), c.width);
        EXPECT_EQ(bigEndian(20), c.height);
    }
}

TEST_F(RenderLabelTest, SvgParses) {
    ASSERT_EQ(render({"--crop", "label.prn", "-o", "label.svg"}).status, 0);
    const ProgramResult lint = runCommand(dir_, {"xmllint", "--noout", "label.svg"}, "");
    EXPECT_EQ(lint.status, 0) << lint.err;
    EXPECT_EQ(lint.err, "");
    EXPECT_NE(readFile(path("label.svg")).find("<svg"), std::string::npos);
}

TEST_F(RenderLabelTest, StandardInputAndOutput) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"-"}, {"-", "-o", "-"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const ProgramResult rendered = render(args, label_);
        EXPECT_EQ(rendered.status, 0) << rendered.err;
        EXPECT_EQ(rendered.out.substr(0, 5), "%PDF-");
        writeFile(path("piped.pdf"), rendered.out);
        EXPECT_EQ(sortedWords(readPdf(dir_, "piped.pdf")), labelWords());
    }
}

// A stream cut inside its last command still gives the whole label; one cut
// inside a line gives the words up to the cut.
TEST_F(RenderLabelTest, TruncatedStreams) {
    const std::size_t lastCommand = label_.rfind("\x1b@");
    ASSERT_NE(lastCommand, std::string::npos);
    writeFile(path("cut-command.prn"), label_.substr(0, lastCommand + 1));
    ASSERT_EQ(render({"cut-command.prn", "-o", "cut-command.pdf"}).status, 0);
    EXPECT_EQ(sortedWords(readPdf(dir_, "cut-command.pdf")), labelWords());

    const std::size_t lastLine = label_.find("Last Train");
    ASSERT_NE(lastLine, std::string::npos);
    writeFile(path("cut-line.prn"), label_.substr(0, lastLine + 7));
    ASSERT_EQ(render({"cut-line.prn", "-o", "cut-line.pdf"}).status, 0);
    const std::vector<std::string> words = sortedWords(readPdf(dir_, "cut-line.pdf"));
    EXPECT_NE(std::find(words.begin(), words.end(), "Tr"), words.end());
    EXPECT_EQ(std::find(words.begin(), words.end(), "Brighton"), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), "Boulevard"), words.end());
}

TEST_F(RenderLabelTest, RandomBytesRenderWithoutAFault) {
    std::string noise(256 * 1024, '\0');
    unsigned state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    writeFile(path("noise.prn"), noise);
    const ProgramResult rendered = render({"noise.prn", "-o", "noise.pdf"});
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    const ProgramResult info = runCommand(dir_, {"pdfinfo", "noise.pdf"}, "");
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Pages:"), std::string::npos);
}

}  // namespace
