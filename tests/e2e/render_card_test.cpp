// Cassette cards as users meet them: cassfold-render --card on tape text,
// read back with poppler's pdftotext -bbox, pdffonts and pdftoppm.

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <array>
#include <optional>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/pdf_text.h"
#include "e2e/program_run.h"
#include "e2e/ppm_pixels.h"

namespace {

// Checks drawn cards by their geometry. Tests describe tapes as TapeSpec values; render() turns
// them into tapes.txt with tapeText() and runs the program in the scratch folder, and the helpers
// then sort the words of the PDF into panels. Coordinates are points from the page's top left
// corner, with y growing downwards. A card on a page of its own starts at (18, 18), a quarter inch
// in, while on sheets the corner is worked out for each slot. Each render() overwrites tapes.txt,
// and card.pdf unless another output is named, so a result must be read before the next run.
constexpr double kInch = 72.0;
constexpr double kCardWidth = 4.0 * kInch;
// A jcard's panels from the top: front, spine, back flap.
constexpr double kPanelHeights[] = {2.5625 * kInch, 0.5 * kInch, 1.0 * kInch};
// Must stay the sum of kPanelHeights: 184.5 + 36 + 72 = 292.5 points. The bottom cut marks and the
// slots on a sheet are reckoned from it, the folds from the single panels.
constexpr double kCardHeight = 4.0625 * kInch;
// pdftotext's word boxes stand a little proud of the type's own box.
constexpr double kBoxSlack = 0.5;

// A track as the tape text gives it.
struct Track {
    // Ends its line in the tape text, so it may hold spaces but no line break.
    std::string text;
    // Any negative value is written as "-", so a test that leaves the time out gets a track
    // without one.
    int seconds = -1;  // none
};

// One tape as tape text.
struct TapeSpec {
    std::string name = "tape.txt";
    std::string group;
    std::string link;
    // Index 0 is side A and 1 is side B, here and in tracks.
    std::string titles[2];
    std::vector<Track> tracks[2];
};

std::string tapeText(const std::vector<TapeSpec>& tapes) {
    std::string text = "cassfold-tapes 1\n";
    for (const TapeSpec& tape : tapes) {
        text += "tape " + tape.name + "\n";
        if (!tape.group.empty()) text += "group " + tape.group + "\n";
        if (!tape.link.empty()) text += "link " + tape.link + "\n";
        for (int side = 0; side < 2; ++side) {
            const std::string name = side == 0 ? "A" : "B";
            text += "title " + name + " " + tape.titles[side] + "\n";
            for (const Track& track : tape.tracks[side]) {
                text += "track " + name + " " + (track.seconds < 0 ? "-" : std::to_string(track.seconds)) + " " +
                        track.text + "\n";
            }
        }
        text += "end\n";
    }
    return text;
}

// The expected times in the tests rest on these numbers: side A adds up to 282 + 215 + 1250 + 59 =
// 1806 seconds, shown as 30:06, and side B to 301 + 250 = 551, shown as 9:11. Change a track and
// those strings must follow.
TapeSpec summerTape() {
    TapeSpec tape;
    tape.name = "summer.txt";
    tape.group = "The Night Rollers";
    tape.titles[0] = "Summer Drive Mix 1987";
    tape.titles[1] = "Late Night Side";
    tape.tracks[0] = {{"1. Coastline", 282}, {"2. Neon Highway", 215}, {"3. Harbour Lights", 1250}, {"4. Dune", 59}};
    tape.tracks[1] = {{"1. Moonlight Exit", 301}, {"2. Last Train", 250}};
    return tape;
}

// Which panel a word of a card at (left, top) lies in, from 0; -1 when it
// is in none or crosses a fold.
int panelOf(const Word& word, double left, double top) {
    // Sideways the whole card counts, not a column, so a word that runs from one column into the
    // other still passes.
    if (word.xMin < left - kBoxSlack || word.xMax > left + kCardWidth + kBoxSlack) return -1;
    double panelTop = top;
    for (int panel = 0; panel < 3; ++panel) {
        const double bottom = panelTop + kPanelHeights[panel];
        // With top at 18 the front ends at 202.5 and the spine at 238.5. A word from 190 to 200 is
        // on the front; one from 198 to 210 overruns the front's end and starts too early for the
        // spine, so no panel takes it. Where the slack lets two panels match, the upper one wins
        // because it is tried first.
        if (word.yMin >= panelTop - kBoxSlack && word.yMax <= bottom + kBoxSlack) return panel;
        panelTop = bottom;
    }
    return -1;
}

// Drops the boxes, so that a test can look for a whole word wherever it stands.
std::vector<std::string> textsOf(const std::vector<Word>& words) {
    std::vector<std::string> texts;
    for (const Word& word : words) texts.push_back(word.text);
    return texts;
}

// The words of page in panel of the card at (left, top), in reading order, joined by spaces.
std::string panelText(const PdfPage& page, int panel, double left, double top) {
    std::string text;
    for (const Word& word : page.words) {
        // The order is that of page.words, which the exact comparisons in the tests depend on.
        // Words of a neighbouring card give -1 or lie in another panel's bounds and are skipped.
        if (panelOf(word, left, top) == panel) text += (text.empty() ? "" : " ") + word.text;
    }
    return text;
}

// Whether page has the words first and second on one line in panel of the card at the usual place.
bool onOneLine(const PdfPage& page, int panel, const std::string& first, const std::string& second) {
    for (const Word& a : page.words) {
        // Goes on to the next match instead of giving up, since a word such as "Total" stands on
        // the card more than once.
        if (a.text != first || panelOf(a, 18, 18) != panel) continue;
        for (const Word& b : page.words) {
            // Words share a line when their boxes end at the same height to within 0.01 point. The
            // second must start right of the first, but other words may stand between them.
            if (b.text == second && b.xMin > a.xMax && std::abs(b.yMax - a.yMax) < 0.01) return true;
        }
    }
    return false;
}

class RenderCard : public ScratchTest {
protected:
    // Options come before the output and the input, and paths are relative because the program
    // runs in dir_. The caller checks the status, since some tests expect a failure.
    ProgramResult render(const std::vector<TapeSpec>& tapes, std::vector<std::string> options,
                         const std::string& output = "card.pdf") {
        file("tapes.txt", tapeText(tapes));
        std::vector<std::string> command{CASSFOLD_RENDER_BINARY};
        command.insert(command.end(), options.begin(), options.end());
        command.insert(command.end(), {"-o", output, "tapes.txt"});
        return runCommand(dir_, command, "");
    }
};

TEST_F(RenderCard, EveryWordInsideItsPanelOnATrueSizePage) {
    // A quiet run is part of the check: a tape that fits without shrinking must leave standard
    // error empty.
    const ProgramResult result = render({summerTape()}, {"--card"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::vector<PdfPage> pages = readPdfPages(dir_, "card.pdf");
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage& page = pages[0];
    // The card's 4 by 4.0625 inches plus a quarter inch of margin on every side.
    EXPECT_NEAR(page.width, 4.5 * kInch, 0.01);
    EXPECT_NEAR(page.height, 4.5625 * kInch, 0.01);
    for (const Word& word : page.words) {
        EXPECT_NE(panelOf(word, 18, 18), -1) << word.text << " at " << word.xMin << "," << word.yMin << " - "
                                             << word.xMax << "," << word.yMax;
    }
    // The whole spine is compared, so side B's title or a stray word there would fail.
    EXPECT_EQ(panelText(page, 1, 18, 18), "The Night Rollers · Summer Drive Mix 1987");
    // Each track's time on its line, both lists' totals; the titles and totals again on the flap.
    const std::pair<const char*, const char*> lines[] = {{"Coastline", "4:42"}, {"Lights", "20:50"}, {"Dune", "0:59"},
                                                         {"Train", "4:10"},     {"Total", "30:06"},  {"Total", "9:11"}};
    // Only the last word of a name is looked up, as in "3. Harbour Lights" with 20:50, because
    // 1250 seconds are 20 minutes and 50 seconds.
    for (const auto& [name, time] : lines) EXPECT_TRUE(onOneLine(page, 0, name, time)) << name << " " << time;
    EXPECT_TRUE(onOneLine(page, 2, "Total", "30:06"));
    EXPECT_TRUE(onOneLine(page, 2, "Total", "9:11"));
    EXPECT_NE(panelText(page, 0, 18, 18).find("The Night Rollers Summer Drive Mix 1987 Late Night Side"),
              std::string::npos);
    // Equality, not a search: the flap holds each side's title and total and nothing else, side A
    // first.
    EXPECT_EQ(panelText(page, 2, 18, 18), "Summer Drive Mix 1987 Total 30:06 Late Night Side Total 9:11");
}

TEST_F(RenderCard, TimesStandFlushRight) {
    ASSERT_EQ(render({summerTape()}, {"--card"}).status, 0);
    const PdfText text = readPdf(dir_, "card.pdf");
    std::vector<double> rightEdges;
    // The card's centre line, 18 + 144 = 162 points. Side B's times lie beyond it and have a right
    // edge of their own, so they are kept out of the comparison.
    const double middle = 18 + kCardWidth / 2;
    for (const Word& word : text.words) {
        // The cast is needed because isdigit is undefined for negative values, which the bytes of
        // a character such as "·" can be where char is signed.
        const bool time = word.text.find(':') != std::string::npos && std::isdigit(static_cast<unsigned char>(word.text[0]));
        if (time && word.xMax < middle && panelOf(word, 18, 18) == 0) rightEdges.push_back(word.xMax);
    }
    ASSERT_EQ(rightEdges.size(), 5u);  // four tracks and the total
    // The times differ in width, "4:42" against "20:50", so equal right edges can't come from
    // equal left ones.
    for (const double edge : rightEdges) EXPECT_NEAR(edge, rightEdges.front(), 0.5);
}

TEST_F(RenderCard, AnyScriptComesBackAsWrittenWithFontsEmbedded) {
    TapeSpec tape;
    tape.group = "Les Équipes Ñandú";
    tape.titles[0] = "夏の夜 ドライブ";
    tape.titles[1] = "Ελληνικά Кириллица 한국어";
    tape.tracks[0] = {{"1. Café Été"}, {"2. 東京タワー"}};
    tape.tracks[1] = {{"1. Øresund Åbo"}, {"2. 中文歌曲"}};
    const ProgramResult result = render({tape}, {"--card"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Other messages are let through here; only a report of a character without a glyph fails the
    // test.
    EXPECT_EQ(result.err.find("no glyph"), std::string::npos) << result.err;
    const std::vector<std::string> words = textsOf(readPdf(dir_, "card.pdf").words);
    for (const char* word : {"Équipes", "Ñandú", "夏の夜", "ドライブ", "Ελληνικά", "Кириллица", "한국어", "Café", "Été",
                             "東京タワー", "Øresund", "Åbo", "中文歌曲"}) {
        // Each word must come back whole and in the same bytes, which also shows that the PDF maps
        // its glyphs back to text.
        EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
    }
    const ProgramResult fonts = runCommand(dir_, {"pdffonts", "card.pdf"}, "");
    ASSERT_EQ(fonts.status, 0) << fonts.err;
    std::istringstream lines(fonts.out);
    std::string line;
    int listed = 0;
    // pdffonts prints a heading and a row of dashes before the fonts; both are read and dropped.
    for (int skipped = 0; skipped < 2 && std::getline(lines, line); ++skipped) {
    }
    while (std::getline(lines, line)) {
        ++listed;
        // The columns after the encoding: emb sub uni.
        EXPECT_NE(line.find(" yes yes "), std::string::npos) << line;
    }
    // Without this an empty list would pass, as the loop above would have had nothing to check.
    EXPECT_GE(listed, 2);
}

// Emoji draw from the emoji font, in colour; a character no installed font
// has is the one thing drawn as a box, and a warning says so.
TEST_F(RenderCard, EmojiDrawInColourAndOnlyMissingCharactersAsBoxes) {
    TapeSpec tape = summerTape();
    tape.group = "Summer Vibes \U0001F334\U0001F3B6";
    const ProgramResult result = render({tape}, {"--card"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const ProgramResult raster = runCommand(dir_, {"pdftoppm", "-r", "72", "-f", "1", "-l", "1", "card.pdf", "page"}, "");
    ASSERT_EQ(raster.status, 0) << raster.err;
    const std::string ppm = readFile(path("page-1.ppm"));
    // The group's line: the top of the front, 1/8 in inside the cut, 16 points high.
    int coloured = 0;
    for (int y = 18 + 9; y < 18 + 9 + 20; ++y) {
        for (int x = 18; x < 18 + static_cast<int>(kCardWidth); ++x) {
            const auto rgb = colourAt(ppm, x, y);
            ASSERT_TRUE(rgb);
            const int spread = std::max({(*rgb)[0], (*rgb)[1], (*rgb)[2]}) - std::min({(*rgb)[0], (*rgb)[1], (*rgb)[2]});
            if (spread > 60) ++coloured;
        }
    }
    EXPECT_GT(coloured, 20);

    tape.titles[1] = "Late Night \u0378";  // no character: no font has it
    const ProgramResult missing = render({tape}, {"--card"});
    ASSERT_EQ(missing.status, 0) << missing.err;
    EXPECT_NE(missing.err.find("no glyph in any installed font, drawn as a box\n"), std::string::npos) << missing.err;
}

TEST_F(RenderCard, DenseTapeShrinksToFitAndKeepsEveryTrack) {
    TapeSpec tape;
    tape.group = "The Extraordinary Night Rollers and Their Friends";
    tape.titles[0] = "Summer Drive Mix 1987, Coastal Highway Edition";
    tape.titles[1] = "Late Night Side: Harbour Lights Revisited";
    for (int side = 0; side < 2; ++side) {
        for (int i = 1; i <= 20; ++i) {
            std::string text = std::to_string(i) + ". Track" + std::to_string(i);
            // Tracks 5, 10, 15 and 20 of each side get the long name, eight in all.
            if (i % 5 == 0) text += " with a very long name that goes on past its column";
            tape.tracks[side].push_back({text, 180 + i});
        }
    }
    const ProgramResult result = render({tape}, {"--card"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("cassfold-render: tape.txt: shrunk to fit: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("tracks "), std::string::npos) << result.err;
    // One line break means one message for the tape, however many of its parts were shrunk.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    const PdfText text = readPdf(dir_, "card.pdf");
    int tracksFound = 0;
    for (const Word& word : text.words) {
        EXPECT_NE(panelOf(word, 18, 18), -1) << word.text;
        // "Track" opens exactly one word in each entry, so the count comes to 2 * 20 = 40 even
        // when a long name is wrapped.
        if (word.text.rfind("Track", 0) == 0) {
            EXPECT_EQ(panelOf(word, 18, 18), 0) << word.text;
            ++tracksFound;
        }
    }
    EXPECT_EQ(tracksFound, 40);
}

TEST_F(RenderCard, TracksPastTheLabelsRowsAllOnTheCard) {
    // 24 lines of 38 characters: 48 rows of the label, which holds 39.
    TapeSpec tape;
    tape.titles[0] = "Long Side";
    // Counting from 10 to 33 gives 24 tracks whose texts are all equally long.
    for (int i = 10; i < 34; ++i) tape.tracks[0].push_back({"Song" + std::to_string(i) + " by the band with a name"});
    const ProgramResult result = render({tape}, {"--card"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> words = textsOf(readPdf(dir_, "card.pdf").words);
    for (int i = 10; i < 34; ++i) {
        EXPECT_NE(std::find(words.begin(), words.end(), "Song" + std::to_string(i)), words.end()) << i;
    }
}

// Without any font there is nothing to draw but boxes: the card, and the
// label in its clean look, stop with one line and write nothing; the dots
// need no font.
TEST_F(RenderCard, WithoutAnyFontNothingIsDrawn) {
    file("empty.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    file("tapes.txt", tapeText({summerTape()}));
    file("in.prn", "\x1b@Hello\r\n\f");
    const std::vector<std::string> noFonts = {"FONTCONFIG_FILE=" + path("empty.conf")};
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"--card", "-o", "out.pdf", "tapes.txt"}, 1},
        {{"--card", "--font=DejaVu Sans", "-o", "out.pdf", "tapes.txt"}, 1},
        {{"-o", "out.pdf", "in.prn"}, 1},
        {{"--look=dots", "-o", "out.pdf", "in.prn"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> command{CASSFOLD_RENDER_BINARY};
        command.insert(command.end(), c.args.begin(), c.args.end());
        const ProgramResult result = runCommand(dir_, command, "", kRunTimeoutSeconds, noFonts);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.status == 0 ? "" : "cassfold-render: no font to draw with: fontconfig offers none\n");
        EXPECT_EQ(exists("out.pdf"), c.status == 0);
        std::remove(path("out.pdf").c_str());
    }
}

TEST_F(RenderCard, ImpossibleTapeWritesNothing) {
    TapeSpec fits = summerTape();
    TapeSpec tape;
    tape.name = "endless.txt";
    for (int i = 1; i <= 150; ++i) tape.tracks[1].push_back({"Song number " + std::to_string(i)});
    const ProgramResult result = render({fits, tape}, {"--card", "--sheet=letter"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    const std::string prefix = "cassfold-render: endless.txt: side B needs ";
    EXPECT_EQ(result.err.rfind(prefix, 0), 0u) << result.err;
    EXPECT_NE(result.err.find("in more on the front even in 5pt type; no card style takes it\n"), std::string::npos)
        << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_FALSE(exists("card.pdf"));
}

// The grey level of pixel (x, y) of a binary PGM; 255 is white.
int grey(const std::string& pgm, int x, int y) {
    std::istringstream in(pgm);
    std::string magic;
    int width = 0, height = 0, most = 0;
    in >> magic >> width >> height >> most;
    // Reading the last number stops at the single whitespace byte that ends the header, so the
    // pixels start one byte on. Skipping all whitespace instead could swallow pixels whose value
    // looks like a space.
    const std::size_t start = static_cast<std::size_t>(in.tellg()) + 1;
    // -1 is no grey level, so it can't be taken for white.
    if (magic != "P5" || x < 0 || y < 0 || x >= width || y >= height) return -1;
    return static_cast<unsigned char>(pgm[start + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                          static_cast<std::size_t>(x)]);
}

TEST_F(RenderCard, MarksInTheMarginAtTheirPlaces) {
    ASSERT_EQ(render({summerTape()}, {"--card"}).status, 0);
    // 720 dpi: ten pixels a point, so a 0.25pt line is two or three pixels wide.
    const ProgramResult raster =
        runCommand(dir_, {"pdftoppm", "-r", "720", "-gray", "-aa", "no", "-aaVector", "no", "card.pdf", "page"}, "");
    ASSERT_EQ(raster.status, 0) << raster.err;
    // pdftoppm adds the page number to the name it is given, hence "page-1".
    const std::string pgm = readFile(path("page-1.pgm"));
    // Takes points and gives the pixel there: (18, 10) is pixel (180, 100). Smoothing was turned
    // off for the raster, so blank paper is exactly 255.
    auto at = [&](double xPoints, double yPoints) {
        return grey(pgm, static_cast<int>(xPoints * 10), static_cast<int>(yPoints * 10));
    };
    const double left = 18, top = 18, right = left + kCardWidth, bottom = top + kCardHeight;
    // The folds lie at 202.5 and 238.5 points, below the front and below the spine.
    const double folds[] = {top + kPanelHeights[0], top + kPanelHeights[0] + kPanelHeights[1]};
    // Cut marks: on the card's edges extended, 3 to 13 points out.
    for (const double x : {left, right}) {
        EXPECT_LT(at(x, top - 8), 128) << x;
        EXPECT_LT(at(x, bottom + 8), 128) << x;
        EXPECT_EQ(at(x + 1, top - 8), 255) << x;  // within 0.1 mm: nothing a point off the line
    }
    for (const double y : {top, bottom}) {
        EXPECT_LT(at(left - 8, y), 128) << y;
        EXPECT_LT(at(right + 8, y), 128) << y;
        EXPECT_EQ(at(left - 8, y + 1), 255) << y;
    }
    // Fold marks at both ends of both folds.
    for (const double y : folds) {
        EXPECT_LT(at(left - 8, y), 128) << y;
        EXPECT_LT(at(right + 8, y), 128) << y;
        EXPECT_EQ(at(left - 8, y - 1), 255) << y;
        EXPECT_EQ(at(left - 8, y + 1), 255) << y;
    }
    // Nothing right at the corners, on the card's edge or past the marks.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {left - 1.5, top}, {left, top - 1.5}, {right + 1.5, bottom}, {left - 15, top}, {left - 8, (top + folds[0]) / 2}}) {
        // In turn: three points in the gap between a corner and its marks, one beyond a mark's far
        // end, and one beside the middle of the front, where no mark belongs.
        EXPECT_EQ(at(x, y), 255) << x << "," << y;
    }
}

// Cut marks are solid lines, fold marks dotted: along a fold mark the
// pixels go light and dark by turns, along a cut mark they stay dark.
TEST_F(RenderCard, FoldMarksAreDottedAndCutMarksSolid) {
    ASSERT_EQ(render({summerTape()}, {"--card"}).status, 0);
    const ProgramResult raster =
        runCommand(dir_, {"pdftoppm", "-r", "720", "-gray", "-aa", "no", "-aaVector", "no", "card.pdf", "page"}, "");
    ASSERT_EQ(raster.status, 0) << raster.err;
    const std::string pgm = readFile(path("page-1.pgm"));
    // Pixels along a horizontal mark on the line at y, from 4 to 12 points left of the card.
    auto along = [&](double y) {
        int dark = 0, light = 0;
        for (int x = static_cast<int>((18 - 12) * 10); x <= static_cast<int>((18 - 4) * 10); ++x) {
            (grey(pgm, x, static_cast<int>(y * 10)) < 128 ? dark : light) += 1;
        }
        return std::pair{dark, light};
    };
    const auto [cutDark, cutLight] = along(18);
    EXPECT_EQ(cutLight, 0);
    EXPECT_GT(cutDark, 0);
    for (const double fold : {18 + kPanelHeights[0], 18 + kPanelHeights[0] + kPanelHeights[1]}) {
        const auto [dark, light] = along(fold);
        EXPECT_GT(dark, 20) << fold;
        EXPECT_GT(light, 20) << fold;
    }
}

// The rendered page's darkest pixel in the band of width points along
// every edge of a PGM at dpi; 255 when the band is blank.
int darkestNearEdge(const std::string& pgm, int dpi, double band) {
    std::istringstream in(pgm);
    std::string magic;
    int width = 0, height = 0, most = 0;
    in >> magic >> width >> height >> most;
    const std::size_t start = static_cast<std::size_t>(in.tellg()) + 1;
    if (magic != "P5" || pgm.size() < start + static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return -1;
    }
    const int reach = static_cast<int>(band * dpi / kInch);  // whole pixels inside the band
    int darkest = 255;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x >= reach && x < width - reach && y >= reach && y < height - reach) continue;
            const std::size_t at = start + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x);
            darkest = std::min(darkest, static_cast<int>(static_cast<unsigned char>(pgm[at])));
        }
    }
    return darkest;
}

// On paper a home printer takes, nothing is printed within 0.2 in of the
// edge, and no word comes nearer the cut than 1/8 in.
TEST_F(RenderCard, MarksAndTextKeepClearOfThePapersEdgeAndTheTrim) {
    std::vector<TapeSpec> tapes(4, summerTape());
    for (TapeSpec& tape : tapes) tape.group = "A Group Name Long Enough To Reach Across The Whole Front";
    struct SheetCase {
        const char* sheet;
        int cards;  // on the first page
    };
    for (const SheetCase& c : {SheetCase{"letter", 4}, SheetCase{"a4", 2}}) {
        SCOPED_TRACE(c.sheet);
        const ProgramResult result = render(tapes, {"--card", std::string("--sheet=") + c.sheet});
        ASSERT_EQ(result.status, 0) << result.err;
        const ProgramResult raster =
            runCommand(dir_, {"pdftoppm", "-r", "150", "-gray", "-aa", "no", "-aaVector", "no", "-f", "1", "-l", "1",
                              "card.pdf", "edge"}, "");
        ASSERT_EQ(raster.status, 0) << raster.err;
        EXPECT_EQ(darkestNearEdge(readFile(path("edge-1.pgm")), 150, 0.2 * kInch), 255);

        const PdfPage page = readPdfPages(dir_, "card.pdf").front();
        const double columns = std::string(c.sheet) == "letter" ? 2 : 1;
        const double left = (page.width - columns * kCardWidth) / 2;
        const double top = (page.height - (c.cards / columns) * kCardHeight) / 2;
        const double right = left + columns * kCardWidth;
        const double bottom = top + (c.cards / columns) * kCardHeight;
        ASSERT_FALSE(page.words.empty());
        for (const Word& word : page.words) {
            // Every word is within one card; its nearest trim is that card's edge.
            const double x = word.xMin - left, y = word.yMin - top;
            const double cardLeft = left + std::floor(x / kCardWidth) * kCardWidth;
            const double cardTop = top + std::floor(y / kCardHeight) * kCardHeight;
            EXPECT_GE(word.xMin - cardLeft, kInch / 8 - kBoxSlack) << word.text;
            EXPECT_GE(cardLeft + kCardWidth - word.xMax, kInch / 8 - kBoxSlack) << word.text;
            EXPECT_GE(word.yMin - cardTop, kInch / 8 - kBoxSlack) << word.text;
            EXPECT_GE(cardTop + kCardHeight - word.yMax, kInch / 8 - kBoxSlack) << word.text;
            EXPECT_LE(word.xMax, right);
            EXPECT_LE(word.yMax, bottom);
        }
    }
}

// A card style as its table gives it: the panels' heights from the top
// (inches), which holds the cover and which the lists.
struct StyleSpec {
    const char* name;
    std::vector<double> panels;
    int cover, lists;
};
const StyleSpec kStyles[] = {
    {"jcard", {2.5625, 0.5, 1.0}, 0, 0},
    {"short", {2.5625, 0.5, 0.6}, 0, 0},
    {"ucard", {2.5625, 0.5, 2.5625}, 0, 2},
    {"4panel", {1.0, 0.5, 2.5625, 2.4375}, 2, 3},
    {"5panel", {1.0, 0.5, 2.5625, 2.4375, 2.65625}, 2, 3},
};

// The panel of heights (inches, from top) a word of the card at the usual
// place lies in, from 0; -1 in none.
int panelOfWord(const Word& word, const std::vector<double>& heights) {
    double top = 18;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const double bottom = top + heights[i] * kInch;
        if (word.yMin >= top - kBoxSlack && word.yMax <= bottom + kBoxSlack) return static_cast<int>(i);
        top = bottom;
    }
    return -1;
}

// The lines of the marks left of the card, as drawn: the centres, in points
// from the page's top, of the dark runs 3.3 points left of the card, where
// the solid cut marks and the first dot of each fold mark lie.
std::vector<double> markLines(const std::string& dir, const std::string& pdf) {
    constexpr int kDpi = 720;
    constexpr double kPixel = kInch / kDpi;
    const int x = static_cast<int>((18 - 3.3) / kPixel);
    const ProgramResult raster =
        runCommand(dir, {"pdftoppm", "-r", std::to_string(kDpi), "-gray", "-aa", "no", "-aaVector", "no", "-x",
                         std::to_string(x), "-y", "0", "-W", "1", "-H", "100000", pdf, "strip"},
                   "");
    EXPECT_EQ(raster.status, 0) << raster.err;
    const std::string pgm = readFile(dir + "/strip-1.pgm");
    std::istringstream in(pgm);
    std::string magic;
    int width = 0, height = 0, most = 0;
    in >> magic >> width >> height >> most;
    std::vector<double> lines;
    int runStart = -1;
    for (int y = 0; y <= height; ++y) {
        const bool dark = y < height && grey(pgm, 0, y) < 128;
        if (dark && runStart < 0) runStart = y;
        if (!dark && runStart >= 0) {
            lines.push_back((runStart + y) / 2.0 * kPixel);
            runStart = -1;
        }
    }
    return lines;
}

// Every style is folded where its table says, measured from the marks
// drawn, with the headline on its cover and the lists on its lists panel.
TEST_F(RenderCard, EachStyleFoldsWhereItsTableSaysWithTheListsOnTheirPanel) {
    for (const StyleSpec& style : kStyles) {
        SCOPED_TRACE(style.name);
        const ProgramResult result = render({summerTape()}, {std::string("--card=") + style.name});
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<double> lines = markLines(dir_, "card.pdf");
        ASSERT_EQ(lines.size(), style.panels.size() + 1) << ::testing::PrintToString(lines);
        EXPECT_NEAR(lines.front(), 18, 0.2);
        for (std::size_t i = 0; i < style.panels.size(); ++i) {
            EXPECT_NEAR(lines[i + 1] - lines[i], style.panels[i] * kInch, 0.2) << i;
        }
        const PdfPage page = readPdfPages(dir_, "card.pdf").front();
        EXPECT_NEAR(page.height, 36 + std::accumulate(style.panels.begin(), style.panels.end(), 0.0) * kInch, 0.01);
        int seen = 0;
        for (const Word& word : page.words) {
            if (word.text == "Coastline" || word.text == "Train") {
                EXPECT_EQ(panelOfWord(word, style.panels), style.lists) << word.text;
                ++seen;
            }
        }
        EXPECT_EQ(seen, 2);
        // The group's name heads the cover, largest on the card.
        double largest = 0;
        int largestPanel = -1;
        for (const Word& word : page.words) {
            if (word.yMax - word.yMin > largest) {
                largest = word.yMax - word.yMin;
                largestPanel = panelOfWord(word, style.panels);
            }
        }
        EXPECT_EQ(largestPanel, style.cover);
    }
}

// Lists too long for their panel run on to the next lists panel; a tape
// that no panel of its style takes is refused naming the style that would.
TEST_F(RenderCard, ListsRunOnToTheNextPanelOrNameTheStyleThatTakesThem) {
    TapeSpec tape = summerTape();
    tape.name = "long.txt";
    tape.tracks[0].clear();
    tape.tracks[1].clear();
    for (int i = 0; i < 40; ++i) {
        tape.tracks[0].push_back({"Song" + std::to_string(i), 180});
        tape.tracks[1].push_back({"Other" + std::to_string(i), 180});
    }
    const ProgramResult five = render({tape}, {"--card=5panel"});
    ASSERT_EQ(five.status, 0) << five.err;
    EXPECT_NE(five.err.find("cassfold-render: long.txt: the track lists run on to the fifth panel\n"),
              std::string::npos)
        << five.err;
    const std::vector<double>& heights = kStyles[4].panels;
    const PdfPage page = readPdfPages(dir_, "card.pdf").front();
    int inside = 0, fifth = 0;
    for (const Word& word : page.words) {
        if (word.text.rfind("Song", 0) != 0 && word.text.rfind("Other", 0) != 0) continue;
        const int panel = panelOfWord(word, heights);
        EXPECT_TRUE(panel == 3 || panel == 4) << word.text;
        (panel == 3 ? inside : fifth) += 1;
        if (word.text == "Song0" || word.text == "Other0") {
            EXPECT_EQ(panel, 3) << word.text;
        }
        if (word.text == "Song39" || word.text == "Other39") {
            EXPECT_EQ(panel, 4) << word.text;
        }
    }
    EXPECT_EQ(inside + fifth, 80);
    EXPECT_GT(inside, 0);
    EXPECT_GT(fifth, 0);

    struct RefusalCase {
        const char* style;
        int tracks;
        const char* names;  // the end of the message
    };
    const RefusalCase refusals[] = {
        {"jcard", 40, "; --card=5panel fits it\n"},
        {"ucard", 40, "; --card=5panel fits it\n"},
        {"5panel", 70, "; no card style takes it\n"},
    };
    for (const RefusalCase& c : refusals) {
        SCOPED_TRACE(c.style);
        std::filesystem::remove(path("card.pdf"));
        TapeSpec big = tape;
        for (int i = 40; i < c.tracks; ++i) big.tracks[0].push_back({"Song" + std::to_string(i), 180});
        const ProgramResult refused = render({big}, {std::string("--card=") + c.style});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err.rfind("cassfold-render: long.txt: side A needs ", 0), 0u) << refused.err;
        EXPECT_TRUE(refused.err.ends_with(c.names)) << refused.err;
        EXPECT_FALSE(exists("card.pdf"));
    }
}

// What zbarimg reads off a picture: the data of each code, one a line.
std::string codesIn(const std::string& dir, const std::string& picture) {
    const ProgramResult read = runCommand(dir, {"zbarimg", "--quiet", "--raw", picture}, "");
    EXPECT_EQ(read.status, 0) << read.err;
    return read.out;
}

// A tape's link is a QR code a phone reads: zbarimg reads the address back
// from the PNG and from the PDF drawn at 300 dpi, on the flap of a J-card
// and at the foot of the lists of a U-card, which has no flap; --link
// stands for the tape's own.
TEST_F(RenderCard, TheLinkIsAQrCodeThatReadsBack) {
    TapeSpec tape = summerTape();
    tape.link = "https://example.org/mixes/summer-drive-1987?side=a&b=1";
    for (const char* style : {"jcard", "ucard", "4panel"}) {
        SCOPED_TRACE(style);
        const ProgramResult png = render({tape}, {std::string("--card=") + style}, "card.png");
        ASSERT_EQ(png.status, 0) << png.err;
        EXPECT_EQ(codesIn(dir_, "card.png"), tape.link + "\n");
        const ProgramResult pdf = render({tape}, {std::string("--card=") + style});
        ASSERT_EQ(pdf.status, 0) << pdf.err;
        const ProgramResult raster = runCommand(dir_, {"pdftoppm", "-r", "300", "-png", "card.pdf", "page"}, "");
        ASSERT_EQ(raster.status, 0) << raster.err;
        EXPECT_EQ(codesIn(dir_, "page-1.png"), tape.link + "\n");
    }
    // The code stands on the flap of a J-card, beside the titles.
    ASSERT_EQ(render({tape}, {"--card"}).status, 0);
    const ProgramResult flap =
        runCommand(dir_, {"pdftoppm", "-r", "300", "-png", "-y", std::to_string(static_cast<int>((18 + 3.0625 * kInch) / kInch * 300)),
                          "-H", "300", "card.pdf", "flap"}, "");
    ASSERT_EQ(flap.status, 0) << flap.err;
    EXPECT_EQ(codesIn(dir_, "flap-1.png"), tape.link + "\n");

    const ProgramResult given = render({tape}, {"--card", "--link=https://example.org/other"}, "card.png");
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(codesIn(dir_, "card.png"), "https://example.org/other\n");
    TapeSpec without = summerTape();
    ASSERT_EQ(render({without}, {"--card"}, "card.png").status, 0);
    const ProgramResult none = runCommand(dir_, {"zbarimg", "--quiet", "--raw", "card.png"}, "");
    EXPECT_NE(none.status, 0);  // no code at all
    EXPECT_EQ(none.out, "");
}

// A link that would need modules too small to read is refused, naming the panel.
TEST_F(RenderCard, ALinkTooLongForItsPanelIsRefused) {
    TapeSpec tape = summerTape();
    tape.link = "https://example.org/mixes/summer-drive-1987";
    const ProgramResult result = render({tape}, {"--card=short"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold-render: summer.txt: the link is too long for a QR code on the back flap (43 characters)\n");
    EXPECT_FALSE(exists("card.pdf"));
    const ProgramResult wrong = runCommand(dir_, {CASSFOLD_RENDER_BINARY, "--card", "--link=two words", "-o", "c.pdf"}, "");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err.rfind("cassfold-render: option '--link' takes an address of 1 to 300 characters without spaces", 0), 0u)
        << wrong.err;
}

// The boxes pdfinfo -box reads, in points from the page's lower left: name to x0, y0, x1, y1.
std::map<std::string, std::array<double, 4>> pdfBoxes(const std::string& dir, const std::string& pdf) {
    const ProgramResult info = runCommand(dir, {"pdfinfo", "-box", pdf}, "");
    EXPECT_EQ(info.status, 0) << info.err;
    std::map<std::string, std::array<double, 4>> boxes;
    std::istringstream lines(info.out);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t colon = line.find("Box:");
        if (colon == std::string::npos) continue;
        std::istringstream numbers(line.substr(colon + 4));
        std::array<double, 4> box{};
        for (double& n : box) numbers >> n;
        boxes[line.substr(0, colon + 3)] = box;
    }
    return boxes;
}

// With --bleed the PDF says where to cut and how far the bleed runs, as a
// print shop reads it; without, both boxes are the page.
TEST_F(RenderCard, ABleedGivesThePdfItsTrimAndBleedBoxes) {
    struct BoxCase {
        std::vector<std::string> options;
        std::array<double, 4> trim, bleed;
    };
    const double page = 4.0625 * kInch + 2 * 18 + 2 * 9;  // card sheet: the card, its bleed, the margin
    const BoxCase cases[] = {
        {{"--card", "--bleed"}, {27, 27, 27 + kCardWidth, page - 27}, {18, 18, 36 + kCardWidth, page - 18}},
        {{"--card", "--bleed=3mm"}, {18 + 8.504, 18 + 8.504, 18 + 8.504 + kCardWidth, 18 + 8.504 + kCardHeight},
         {18, 18, 18 + 2 * 8.504 + kCardWidth, 18 + 2 * 8.504 + kCardHeight}},
        {{"--card"}, {0, 0, 324, 328.5}, {0, 0, 324, 328.5}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const ProgramResult result = render({summerTape()}, c.options);
        ASSERT_EQ(result.status, 0) << result.err;
        const auto boxes = pdfBoxes(dir_, "card.pdf");
        ASSERT_TRUE(boxes.contains("TrimBox") && boxes.contains("BleedBox"));
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(boxes.at("TrimBox")[i], c.trim[i], 0.01) << i;
            EXPECT_NEAR(boxes.at("BleedBox")[i], c.bleed[i], 0.01) << i;
        }
    }
    // The cut marks start beyond the bleed: nothing 3.3 points out of the trim, a mark 3 points past the bleed.
    ASSERT_EQ(render({summerTape()}, {"--card", "--bleed"}).status, 0);
    const ProgramResult raster =
        runCommand(dir_, {"pdftoppm", "-r", "720", "-gray", "-aa", "no", "-aaVector", "no", "card.pdf", "page"}, "");
    ASSERT_EQ(raster.status, 0) << raster.err;
    const std::string pgm = readFile(path("page-1.pgm"));
    auto at = [&](double x, double y) { return grey(pgm, static_cast<int>(x * 10), static_cast<int>(y * 10)); };
    EXPECT_EQ(at(27 - 3.3, 27), 255);
    EXPECT_LT(at(27 - 9 - 5, 27), 128);

    const ProgramResult wrong = runCommand(dir_, {CASSFOLD_RENDER_BINARY, "--card", "--bleed=1in", "-o", "c.pdf"}, "");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err.rfind("cassfold-render: option '--bleed' takes a length from 1pt to 0.25in", 0), 0u) << wrong.err;
}

// Where the pages put card number `slot` on a Letter sheet.
std::pair<double, double> letterSlot(int slot) {
    // The block of two by two cards is centred: (612 - 576) / 2 = 18 from the left and (792 - 585)
    // / 2 = 103.5 from the top. Slots run across, then down, so slot 3 starts at (306, 396).
    const double left = (8.5 * kInch - 2 * kCardWidth) / 2;
    const double top = (11 * kInch - 2 * kCardHeight) / 2;
    return {left + (slot % 2) * kCardWidth, top + (slot / 2) * kCardHeight};
}

TEST_F(RenderCard, SheetsHoldSeveralCardsInOrderAfterTheUsedSlots) {
    std::vector<TapeSpec> tapes;
    for (int i = 0; i < 5; ++i) {
        TapeSpec tape = summerTape();
        tape.name = "tape" + std::to_string(i);
        // One word, different for each tape, as the cards are otherwise alike and could not be
        // told apart.
        tape.group = "Group" + std::to_string(i);
        tapes.push_back(tape);
    }
    // A sheet, the number of slots already used, and where each tape must land; places runs
    // parallel to tapes.
    struct SheetCase {
        const char* sheet;
        int start;
        double width, height;
        std::vector<std::pair<int, int>> places;  // page and slot of each tape
    };
    const SheetCase cases[] = {
        {"letter", 0, 612, 792, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}}},
        {"letter", 3, 612, 792, {{0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {"a4", 1, 595.28, 841.89, {{0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " from " + std::to_string(c.start));
        const ProgramResult result =
            render(tapes, {"--card", std::string("--sheet=") + c.sheet, "--start=" + std::to_string(c.start)});
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<PdfPage> pages = readPdfPages(dir_, "card.pdf");
        // Places are in page order, so the last tape's page, counted from 0, gives the number of
        // pages: the A4 case ends on page 2 and needs 3.
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.places.back().first + 1));
        for (const PdfPage& page : pages) {
            EXPECT_NEAR(page.width, c.width, 0.01);
            EXPECT_NEAR(page.height, c.height, 0.01);
        }
        for (std::size_t i = 0; i < tapes.size(); ++i) {
            const auto [pageNumber, slot] = c.places[i];
            // A4 takes one column of two cards, centred both ways, so its slot number counts
            // downwards only.
            const double left = std::string(c.sheet) == "a4" ? (c.width - kCardWidth) / 2 : letterSlot(slot).first;
            const double top = std::string(c.sheet) == "a4" ? (c.height - 2 * kCardHeight) / 2 + slot * kCardHeight
                                                            : letterSlot(slot).second;
            const PdfPage& page = pages[static_cast<std::size_t>(pageNumber)];
            // The spine identifies the card in the slot; a tape drawn in the wrong order shows
            // another group here.
            EXPECT_EQ(panelText(page, 1, left, top).rfind(tapes[i].group + " · Summer Drive Mix 1987", 0), 0u)
                << tapes[i].name;
            for (const Word& word : page.words) {
                if (word.text == tapes[i].group) {
                    // The group stands on the front as well as the spine, and neither may have
                    // strayed onto a neighbouring card.
                    EXPECT_NE(panelOf(word, left, top), -1) << tapes[i].name;
                }
            }
        }
    }
}

TEST_F(RenderCard, PngAndSvgHoldTheFirstPage) {
    std::vector<TapeSpec> tapes(5, summerTape());
    // Five cards need a second Letter sheet, which a png can't hold: the run warns but still
    // succeeds. At 50 dpi the sheet is 8.5 * 50 = 425 by 11 * 50 = 550 pixels.
    const ProgramResult png = render(tapes, {"--card", "--sheet=letter", "--dpi=50"}, "card.png");
    ASSERT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(png.err, "cassfold-render: warning: the cards take 2 pages; png holds the first (a PDF holds them all)\n");
    const ProgramResult kind = runCommand(dir_, {"file", "-b", "card.png"}, "");
    EXPECT_NE(kind.out.find("PNG image data, 425 x 550"), std::string::npos) << kind.out;
    const ProgramResult svg = render({summerTape()}, {"--card"}, "card.svg");
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_EQ(svg.err, "");
    // 288 + 36 by 292.5 + 36 points, the same page as in the PDF.
    EXPECT_NE(readFile(path("card.svg")).find("width=\"324pt\" height=\"328.5pt\""), std::string::npos);
}

TEST_F(RenderCard, UnknownFontIsNamedAndReplaced) {
    // The 7 belongs to the name and must come back in the warning with it.
    const ProgramResult result = render({summerTape()}, {"--card", "--font=No Such Face 7"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "cassfold-render: warning: font 'No Such Face 7' not found; using DejaVu Sans\n");
}

TEST_F(RenderCard, BadTapeTextIsNamedWithItsLine) {
    file("tapes.txt", "cassfold-tapes 1\ntape x\ntitle Q y\nend\n");
    const ProgramResult result = runCommand(dir_, {CASSFOLD_RENDER_BINARY, "--card", "-o", "c.pdf", "tapes.txt"}, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold-render: tapes.txt: line 3: side 'Q' is neither A nor B\n");
    EXPECT_FALSE(exists("c.pdf"));
}

}  // namespace
