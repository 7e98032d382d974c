/*
 * Checks the path from the bytes of a side file to the rows of a label. parseSideFile() runs both
 * steps, reading the bytes into a tape and then putting that tape on a Label. runCase() does this
 * on a new Label and compares both sides, the row count, the group name, the lines left out and
 * the console text. Tests that read two files into one Label show what the second replaces and
 * what it leaves. Inputs and expected rows are built from the same helpers, such as words() and
 * trackLines().
 */
#include "label/tape_on_label.h"


#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "tape/tape_reader.h"

namespace {

// Reads bytes as one side file into a tape, as charset says, in reads of at
// most chunk bytes, and puts it on sheet from side on.
SideFileRead parseSideFile(const std::string& bytes, std::int16_t side, Label& label, Console& console,
                           Charset charset = Charset::cp437, std::size_t chunk = 4096) {
    // The tape lives only for this call, and the label receives its text in the second step, after
    // reading has finished. Tests of UTF-8 or DOS files pass Charset::automatic in place of the
    // default.
    MemoryByteSource source(bytes, chunk);
    document::Tape tape;
    const SideFileReading reading = readSideFile(source, charset, side, tape);
    return putOnLabel(tape, side, reading, label, console);
}

const std::string kRowLimitMessage = "Exceeded 40 lines on one side. Excess lines ignored.\n";
// One less than the limit of 37 that the wrap point tests use. The title in row 0 is not held to
// it.
constexpr std::uint16_t kLongestBodyRow = 36;

// Word k of a line: len copies of one letter, a different letter for each k.
std::string word(int k, int len) {
    return std::string(static_cast<std::size_t>(len), static_cast<char>('a' + k % 26));
}

// Words first to last - 1, each len letters long, separated by single spaces.
std::string words(int first, int last, int len) {
    std::string text;
    // The result has one space fewer than words: words(0, 9, 4) is 36 letters and 8 spaces, 44
    // characters, with spaces at 4, 9 and so on to 39.
    for (int k = first; k < last; ++k) text += (k == first ? "" : " ") + word(k, len);
    return text;
}

std::string chars(std::size_t n, char c) { return std::string(n, c); }

std::string repeat(const std::string& text, int n) {
    std::string result;
    for (int i = 0; i < n; ++i) result += text;
    return result;
}

std::string track(int k) {
    char name[16];
    std::snprintf(name, sizeof name, "Track %02d", k);
    return name;
}

// Tracks first to last, each line ended by a newline.
std::string trackLines(int first, int last) {
    std::string text;
    for (int k = first; k <= last; ++k) text += track(k) + "\n";
    return text;
}

// Row texts: the title, then tracks first to last.
std::vector<std::string> titleAndTracks(const std::string& title, int first, int last) {
    std::vector<std::string> rows{title};
    for (int k = first; k <= last; ++k) rows.push_back(track(k));
    return rows;
}

// What one side holds: rows 0 to rows.size() - 1, every later row empty.
void expectSide(const Label& label, std::int16_t side, const std::vector<std::string>& rows) {
    for (int row = 0; row < kRowsPerSide; ++row) {
        SCOPED_TRACE("side " + std::to_string(side) + " row " + std::to_string(row));
        const std::string expected = row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : "";
        const String& stored = label.row(side, row);
        EXPECT_EQ(stored.chars(), expected);
        // No body row may outgrow the column, whatever the line held.
        if (row > 0) {
            EXPECT_LE(stored.length(), kLongestBodyRow);
        }
    }
}

// One input file and the state it must leave. The defaults describe a side-A file that does not
// switch sides, sets no group and prints nothing, so a case names only what differs. rowCount is
// normally one more than the number of rows on the fuller side: a title and one track give 3. A
// side that a case does not mention is checked to be empty, which catches text that lands on the
// wrong side.
struct ReaderCase {
    const char* name;
    std::string input;
    std::int16_t side = kSideA;
    std::vector<std::string> sideA = {};
    std::vector<std::string> sideB = {};
    std::int16_t rowCount = 0;
    SideFileEnd result = SideFileEnd::oneSide;
    std::string group = kNoGroup;
    std::string console = "";
    std::int16_t rowCountBefore = 0;
    int linesLeftOut = 0;
};

void runCase(const ReaderCase& c) {
    SCOPED_TRACE(c.name);
    Label label;
    // Setting the count beforehand shows that reading can raise it but does not lower it.
    label.rowCount = c.rowCountBefore;
    FakeConsole console;
    const SideFileRead read = parseSideFile(c.input, c.side, label, console);
    EXPECT_EQ(read.end, c.result);
    EXPECT_EQ(read.linesLeftOut, c.linesLeftOut);
    expectSide(label, kSideA, c.sideA);
    expectSide(label, kSideB, c.sideB);
    EXPECT_EQ(label.rowCount, c.rowCount);
    EXPECT_EQ(label.groupName.chars(), c.group);
    EXPECT_EQ(console.output(), c.console);
}

TEST(FindWrapPointTest, GivesThePositionAfterTheLastUsableSpace) {
    struct WrapCase {
        std::string line;
        std::int16_t limit;
        std::int16_t expected;
    };
    // A space is usable if its index is at most limit - 2, and the result is that index plus 1,
    // the start of what follows; 0 means there is none. For limit 37 the last usable index is 35,
    // so nine four-letter words, with spaces at 34 and 39, give 35. The function does not ask
    // whether the line needs wrapping: "short line" still gives 6, so the caller has to look at
    // the length first.
    const std::vector<WrapCase> cases = {
        {words(0, 9, 4), 37, 35},                        // spaces at 4, 9, ..., 34, 39
        {words(0, 16, 4), 37, 35},
        {chars(30, 'a') + " " + chars(6, 'b'), 37, 31},  // the only space at 30
        {chars(35, 'a') + " bb", 37, 36},                // a space at 35 still counts
        {chars(36, 'a') + " b", 37, 0},                  // a space at 36 is past the limit
        {chars(100, 'x'), 37, 0},                        // no space at all
        {"", 37, 0},
        {"short line", 37, 6},
        {"  " + chars(40, 'y'), 37, 2},                  // an indent before a long word
        {" " + chars(40, 'z'), 37, 1},
        {"a  b" + chars(40, 'c'), 37, 3},                // each space of a run is a word start
        {"a " + chars(40, 'c'), 37, 2},
        {"one two three", 5, 4},                         // other limits work the same way
        {"one two three", 4, 0},
        {"one two three", 100, 8},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.line + " / " + std::to_string(c.limit));
        EXPECT_EQ(findWrapPoint(String(c.line.c_str()), c.limit), c.expected);
    }
}

TEST(TapeOnLabelTest, WrapsLongBodyLinesAtWordBoundaries) {
    // The space before the wrap point is dropped, and the rest gets an indent of two that counts
    // towards its own 36 characters. Sixteen four-letter words make 79 characters: the first row
    // takes 7 words, the indented rest has spaces at 31 and 36, breaks at 31 and takes 6 more, and
    // 3 are left. In a run of spaces only the last is dropped. Titles are not wrapped, on either
    // side.
    const std::vector<ReaderCase> cases = {
        {.name = "nine four-letter words",
         .input = "Title\n" + words(0, 9, 4),
         .sideA = {"Title", words(0, 7, 4), "  " + words(7, 9, 4)},
         .rowCount = 4},
        {.name = "sixteen four-letter words",
         .input = "Title\n" + words(0, 16, 4),
         .sideA = {"Title", words(0, 7, 4), "  " + words(7, 13, 4), "  " + words(13, 16, 4)},
         .rowCount = 5},
        {.name = "36 characters stay whole",
         .input = "Title\n" + chars(20, 'a') + " " + chars(15, 'b'),
         .sideA = {"Title", chars(20, 'a') + " " + chars(15, 'b')},
         .rowCount = 3},
        {.name = "37 characters, space at 30",
         .input = "Title\n" + chars(30, 'a') + " " + chars(6, 'b'),
         .sideA = {"Title", chars(30, 'a'), "  " + chars(6, 'b')},
         .rowCount = 4},
        {.name = "38 characters, space at 35",
         .input = "Title\n" + chars(35, 'a') + " bb",
         .sideA = {"Title", chars(35, 'a'), "  bb"},
         .rowCount = 4},
        {.name = "a run of spaces before the break word stays on the piece",
         .input = "Title\n" + chars(30, 'a') + "   " + chars(10, 'b'),
         .sideA = {"Title", chars(30, 'a') + "  ", "  " + chars(10, 'b')},
         .rowCount = 4},
        {.name = "50-character title stays whole",
         .input = chars(50, 'T') + "\nbody",
         .sideA = {chars(50, 'T'), "body"},
         .rowCount = 3},
        {.name = "long side-B title after the switch stays whole",
         .input = "A\n/sideb\n" + chars(50, 'T'),
         .sideA = {"A"},
         .sideB = {chars(50, 'T')},
         .rowCount = 2,
         .result = SideFileEnd::switchedToSideB},
        {.name = "long title of a side-B file stays whole",
         .input = chars(60, 'T'),
         .side = kSideB,
         .sideB = {chars(60, 'T')},
         .rowCount = 2},
        {.name = "a 300-character line arrives as 255 and 45 and each is wrapped",
         .input = "Title\n" + words(0, 30, 9) + " ",
         .sideA = {"Title", words(0, 3, 9), "  " + words(3, 6, 9), "  " + words(6, 9, 9), "  " + words(9, 12, 9),
                   "  " + words(12, 15, 9), "  " + words(15, 18, 9), "  " + words(18, 21, 9),
                   "  " + words(21, 24, 9), "  " + word(24, 9) + " " + word(25, 5),
                   word(25, 4) + " " + words(26, 29, 9), "  " + word(29, 9) + " "},
         .rowCount = 13},
    };
    // In the last case the words start at multiples of 10, so the first 255 characters end after 5
    // letters of word 25. Its other 4 letters begin a row without an indent, since the two parts
    // are wrapped as separate lines.
    for (const ReaderCase& c : cases) runCase(c);
}

TEST(TapeOnLabelTest, CutsLinesWithoutAUsableBreakAtTheColumn) {
    // Without a usable space a row is cut at 36 characters, of which the indent leaves 34 on later
    // rows: 100 letters become 36, 34 and 30. Spaces that only lead a line are no usable break;
    // breaking after the indent of a continuation would leave the same rest again and make no
    // progress. A 255-letter line takes 8 rows, and its newline then adds an empty one.
    const std::vector<ReaderCase> cases = {
        {.name = "a 100-character word",
         .input = "Title\n" + chars(100, 'x'),
         .sideA = {"Title", chars(36, 'x'), "  " + chars(34, 'x'), "  " + chars(30, 'x')},
         .rowCount = 5},
        {.name = "a 255-character word does not fill the side; its line feed comes as an empty line",
         .input = "Title\n" + chars(255, 'x') + "\nnext",
         .sideA = {"Title", chars(36, 'x'), "  " + chars(34, 'x'), "  " + chars(34, 'x'), "  " + chars(34, 'x'),
                   "  " + chars(34, 'x'), "  " + chars(34, 'x'), "  " + chars(34, 'x'), "  " + chars(15, 'x'),
                   "", "next"},
         .rowCount = 12},
        {.name = "a continuation whose first word is too long",
         .input = "Title\nshort " + chars(40, 'y'),
         .sideA = {"Title", "short", "  " + chars(34, 'y'), "  " + chars(6, 'y')},
         .rowCount = 5},
        {.name = "a leading space before a long word",
         .input = "Title\n " + chars(40, 'z'),
         .sideA = {"Title", " " + chars(35, 'z'), "  " + chars(5, 'z')},
         .rowCount = 4},
        {.name = "the only space at position 36",
         .input = "Title\n" + chars(36, 'a') + " b",
         .sideA = {"Title", chars(36, 'a'), "   b"},
         .rowCount = 4},
        {.name = "a tab is spaces before the wrap, so the line may break there",
         .input = "Title\n" + repeat("word\t", 8),
         .sideA = {"Title", repeat("word    ", 3) + "word   ", "  " + repeat("word    ", 4)},
         .rowCount = 4},
    };
    // In the tab case a word and its tab take 8 columns. The last usable space is at 31, so the
    // first row keeps 31 characters and the second holds the remaining 32 behind its indent.
    for (const ReaderCase& c : cases) runCase(c);
}

TEST(TapeOnLabelTest, GroupDirectivesSetTheGroupName) {
    // A bare "/group" takes the next line as the name, while the one-line form takes what follows
    // its first space. The tab after "/group" becomes two spaces, so one stays in the name.
    // Directly after a name given on its own line, another group directive is stored as a row. A
    // directive at the end of the file is stored as a row too, and a bare one without a newline
    // leaves the name at kNoGroup.
    const std::vector<ReaderCase> cases = {
        {.name = "two-line form in capitals, then the title",
         .input = "/GROUP\nThe Mixed Case Band\nTitle\nTrack",
         .sideA = {"Title", "Track"},
         .rowCount = 3,
         .group = "The Mixed Case Band"},
        {.name = "two-line form among the tracks takes no row",
         .input = "Title\n/Group\nBand\nTrack",
         .sideA = {"Title", "Track"},
         .rowCount = 3,
         .group = "Band"},
        {.name = "one-line form keeps the text as written",
         .input = "/GROUP The Band\nTitle",
         .sideA = {"Title"},
         .rowCount = 2,
         .group = "The Band"},
        {.name = "one-line form with two spaces keeps the second",
         .input = "Title\n/group  Two Spaces\nTrack",
         .sideA = {"Title", "Track"},
         .rowCount = 3,
         .group = " Two Spaces"},
        {.name = "one-line form with nothing after the space",
         .input = "Title\n/group \nTrack",
         .sideA = {"Title", "Track"},
         .rowCount = 3,
         .group = ""},
        {.name = "lines that only look like directives are rows",
         .input = "Title\n/groupies\n/group-x\n/",
         .sideA = {"Title", "/groupies", "/group-x", "/"},
         .rowCount = 5},
        {.name = "a tab after /group is spaces, so the line names the group",
         .input = "Title\n/group\tx\nTrack",
         .sideA = {"Title", "Track"},
         .rowCount = 3,
         .group = " x"},
        {.name = "the last group directive decides",
         .input = "/group One\nTitle\n/group\nTwo\nTrack",
         .sideA = {"Title", "Track"},
         .rowCount = 3,
         .group = "Two"},
        {.name = "a group directive right after a group directive is a row",
         .input = "/group\nFirst\n/group Second\nTitle",
         .sideA = {"/group Second", "Title"},
         .rowCount = 3,
         .group = "First"},
        {.name = "\"/group\" as the last line without a newline",
         .input = "Title\n/group",
         .sideA = {"Title", "/group"},
         .rowCount = 3},
        {.name = "\"/group\" as the last line with a newline",
         .input = "Title\n/group\n",
         .sideA = {"Title", "/group"},
         .rowCount = 3,
         .group = ""},
        {.name = "one-line form as the last line without a newline is also a row",
         .input = "Title\n/group Band",
         .sideA = {"Title", "/group Band"},
         .rowCount = 3,
         .group = "Band"},
    };
    for (const ReaderCase& c : cases) runCase(c);
}

TEST(TapeOnLabelTest, SideSwitchMovesTheRestOfASideAFileToSideB) {
    // The switch needs a line of exactly "/sideb", in any letter case, in a side-A file that has
    // not switched yet; otherwise the line is an ordinary row. The line after the switch becomes
    // the title of side B without being checked for a directive. After a group name "/sideb" still
    // switches, unlike another group directive. As the last line without a newline it both
    // switches and becomes the title.
    const std::vector<ReaderCase> cases = {
        {.name = "any letter case switches; a second switch is a row",
         .input = "A\n/SideB\nB\n/sideb\nrow",
         .sideA = {"A"},
         .sideB = {"B", "/sideb", "row"},
         .rowCount = 4,
         .result = SideFileEnd::switchedToSideB},
        {.name = "in a side-B file it is a row",
         .input = "B\n/sideb",
         .side = kSideB,
         .sideB = {"B", "/sideb"},
         .rowCount = 3},
        {.name = "with a trailing space it is a row",
         .input = "A\n/sideb \nrow",
         .sideA = {"A", "/sideb ", "row"},
         .rowCount = 4},
        {.name = "as the last line without a newline",
         .input = "A\n/sideb",
         .sideA = {"A"},
         .sideB = {"/sideb"},
         .rowCount = 2,
         .result = SideFileEnd::switchedToSideB},
        {.name = "as the last line with a newline",
         .input = "A\n/sideb\n",
         .sideA = {"A"},
         .sideB = {""},
         .rowCount = 2,
         .result = SideFileEnd::switchedToSideB},
        {.name = "the line after the switch is the title whatever it holds",
         .input = "A\n/sideb\n/group\nBand",
         .sideA = {"A"},
         .sideB = {"/group", "Band"},
         .rowCount = 3,
         .result = SideFileEnd::switchedToSideB},
        {.name = "the line after a group directive may switch",
         .input = "A title\n/group\nBand\n/sideb\nB title\nB track",
         .sideA = {"A title"},
         .sideB = {"B title", "B track"},
         .rowCount = 3,
         .result = SideFileEnd::switchedToSideB,
         .group = "Band"},
        {.name = "as the first line",
         .input = "/sideb\nB title",
         .sideB = {"B title"},
         .rowCount = 2,
         .result = SideFileEnd::switchedToSideB},
    };
    for (const ReaderCase& c : cases) runCase(c);
}

TEST(TapeOnLabelTest, KeepsAtMostFortyRowsPerSide) {
    // A side holds a title and 39 body rows. The empty line after a final newline counts as well:
    // a title and 45 tracks make 47 lines, so 7 are left out. Past the limit directives no longer
    // act, so a later "/sideb" and the lines behind it are counted as left out instead of starting
    // side B.
    const std::vector<ReaderCase> cases = {
        {.name = "title and 45 body lines",
         .input = "Title\n" + trackLines(1, 45),
         .sideA = titleAndTracks("Title", 1, 39),
         .rowCount = 41,
         .console = kRowLimitMessage,
         .linesLeftOut = 7},
        {.name = "a switch after the overflow is never seen",
         .input = "Title\n" + trackLines(1, 45) + "/sideb\nB title\n",
         .sideA = titleAndTracks("Title", 1, 39),
         .rowCount = 41,
         .console = kRowLimitMessage,
         .linesLeftOut = 9},
        {.name = "exactly 39 body lines fit",
         .input = "Title\n" + trackLines(1, 38) + track(39),
         .sideA = titleAndTracks("Title", 1, 39),
         .rowCount = 41},
        {.name = "the empty line after a final newline is one row too many",
         .input = "Title\n" + trackLines(1, 39),
         .sideA = titleAndTracks("Title", 1, 39),
         .rowCount = 41,
         .console = kRowLimitMessage,
         .linesLeftOut = 1},
        {.name = "a piece stored before the stop does not raise the row count",
         .input = "Title\n" + trackLines(1, 38) + words(0, 9, 4) + "\nmore",
         .sideA = [] {
             // The 44-character line needs two rows but only row 39 is free. Its first piece stays
             // there, yet the line counts as left out, along with "more", and the row count stays
             // at 40 because it rises only for a line stored whole.
             std::vector<std::string> rows = titleAndTracks("Title", 1, 38);
             rows.push_back(words(0, 7, 4));
             return rows;
         }(),
         .rowCount = 40,
         .console = kRowLimitMessage,
         .linesLeftOut = 2},
        {.name = "side B overflows after the switch",
         .input = "A\n/sideb\nB\n" + trackLines(1, 41),
         .sideA = {"A"},
         .sideB = titleAndTracks("B", 1, 39),
         .rowCount = 41,
         .result = SideFileEnd::switchedToSideB,
         .console = kRowLimitMessage,
         .linesLeftOut = 3},
    };
    for (const ReaderCase& c : cases) runCase(c);
}

TEST(TapeOnLabelTest, CountsRowsUpToTheLastLineOfTheFile) {
    const std::vector<ReaderCase> cases = {
        {.name = "final newline gives one more, empty, row",
         .input = "Title\nbody\n",
         .sideA = {"Title", "body", ""},
         .rowCount = 4},
        {.name = "no final newline",
         .input = "Title\nbody",
         .sideA = {"Title", "body"},
         .rowCount = 3},
        {.name = "empty file stores an empty title",
         .input = "",
         .sideA = {""},
         .rowCount = 2},
        {.name = "a lone newline gives two empty rows",
         .input = "\n",
         .sideA = {"", ""},
         .rowCount = 3},
        {.name = "spaces at the ends stay",
         .input = "  Title  \n  body ",
         .sideA = {"  Title  ", "  body "},
         .rowCount = 3},
        {.name = "the row count never goes down",
         .input = "B",
         .side = kSideB,
         .sideB = {"B"},
         .rowCount = 10,
         .rowCountBefore = 10},
    };
    for (const ReaderCase& c : cases) runCase(c);
}

TEST(TapeOnLabelTest, ASideBFileStoresOverWhatTheSideAFileLeft) {
    Label label;
    FakeConsole console;
    EXPECT_EQ(parseSideFile("A\n/group First\n/sideb\nB one\nB1\nB2\nB3", kSideA, label, console).end, SideFileEnd::switchedToSideB);
    EXPECT_EQ(label.rowCount, 5);

    // The second file has two lines, so it replaces rows 0 and 1 of side B; rows 2 and 3 keep the
    // older text, and the row count stays at 5. Its last line, having no newline, both sets the
    // group and takes a row.
    EXPECT_EQ(parseSideFile("B two\n/group Second", kSideB, label, console).end, SideFileEnd::oneSide);
    expectSide(label, kSideA, {"A"});
    expectSide(label, kSideB, {"B two", "/group Second", "B2", "B3"});
    EXPECT_EQ(label.rowCount, 5);
    EXPECT_EQ(label.groupName.chars(), std::string("Second"));
    EXPECT_EQ(console.output(), "");
}

// The track lines a side keeps, as plain strings.
std::vector<std::string> trackLinesOf(const Label& label, std::int16_t side) {
    std::vector<std::string> lines;
    for (const String& line : label.trackLines[static_cast<std::size_t>(side)]) lines.emplace_back(line.chars());
    return lines;
}

TEST(TapeOnLabelTest, KeepsEveryTrackLineWholeBesideItsRows) {
    // These 49 characters take two rows on the label but must stay one track line, with the time
    // at the end intact.
    const std::string longTimed = words(0, 9, 4) + " 4:42";
    const struct {
        const char* name;
        std::string input;
        std::vector<std::string> sideA;
        std::vector<std::string> sideB;
    } cases[] = {
        {"a wrapped line stays whole; the title is no track line", "Title\n" + longTimed + "\nShort 1:00",
         {longTimed, "Short 1:00"}, {}},
        {"directives and the group name are no track lines; empty lines are",
         "Title\n/group\nThe Band\nOne\n/group Other\n\nTwo\n", {"One", "", "Two", ""}, {}},
        {"a switch sends the rest to side B without its title", "A\nOne\n/sideb\nB title\nB one\n/sideb",
         {"One"}, {"B one", "/sideb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Label label;
        FakeConsole console;
        parseSideFile(c.input, kSideA, label, console);
        EXPECT_EQ(trackLinesOf(label, kSideA), c.sideA);
        EXPECT_EQ(trackLinesOf(label, kSideB), c.sideB);
    }
}

TEST(TapeOnLabelTest, KeepsNoTrackLinePastTheRowLimitButTheOneItCuts) {
    Label label;
    FakeConsole console;
    // The title is no track line, so 38 short tracks and the cut line make 39. The cut line is
    // kept whole although only its first piece has a row, and "more" is not kept.
    parseSideFile("Title\n" + trackLines(1, 38) + words(0, 9, 4) + "\nmore\n", kSideA, label, console);
    const std::vector<std::string> lines = trackLinesOf(label, kSideA);
    // front() and back() need a vector that is not empty, so a wrong size ends the test here.
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines.front(), track(1));
    EXPECT_EQ(lines.back(), words(0, 9, 4));
}

TEST(TapeOnLabelTest, ReadingASideAgainReplacesItsTrackLines) {
    Label label;
    FakeConsole console;
    parseSideFile("B\nOld one\nOld two", kSideB, label, console);
    parseSideFile("B\nNew", kSideB, label, console);
    // Unlike the rows, where older text may remain below a shorter file, the track lines are
    // replaced as a whole.
    EXPECT_EQ(trackLinesOf(label, kSideB), std::vector<std::string>{"New"});
    EXPECT_TRUE(label.trackLines[kSideA].empty());
}

TEST(TapeOnLabelTest, ReadsADosTextFileInTwoByteReads) {
    // Two-byte reads put a block boundary inside every CR LF pair.
    const std::string bytes = "Title\r\n/group\r\nThe Band\r\nTrack one\r\n" + words(0, 9, 4) + "\r\n\x1a" +
                              "Junk\r\n/sideb\r\nHidden\r\n";
    Label label;
    FakeConsole console;
    // The byte 0x1a ends the text, so the switch behind it is not seen and side B stays empty. The
    // newline before it leaves an empty last line, the fifth row, which gives a row count of 6.
    EXPECT_EQ(parseSideFile(bytes, kSideA, label, console, Charset::automatic, 2).end, SideFileEnd::oneSide);

    expectSide(label, kSideA, {"Title", "Track one", words(0, 7, 4), "  " + words(7, 9, 4), ""});
    expectSide(label, kSideB, {});
    EXPECT_EQ(label.groupName.chars(), std::string("The Band"));
    EXPECT_EQ(label.rowCount, 6);
    EXPECT_EQ(console.output(), "");
}

TEST(TapeOnLabelTest, CountsTheCharactersOfUtf8Lines) {
    // Each case is read in blocks as a file gives them.
    struct Utf8Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> rows;  // side A, in PC437
    };
    // Counted in bytes this line would pass 36 and be wrapped; counted in characters it fits in
    // one row.
    const std::string accented = "Hüsker Dü – Makes No Sense at All";  // 33 characters, 37 bytes
    const std::string thirtySix = "Sigur Rós – Hoppípolla ééééééééééééé";  // 36 characters
    const std::string thirtySixPc437 = "Sigur R\xa2s - Hopp\xa1polla " + chars(13, '\x82');
    std::string japanese;
    for (int i = 0; i < 40; ++i) japanese += "坂";
    // Stored rows have one byte per character: ü is 0x81, é is 0x82, and the long dash becomes a
    // hyphen. A character that PC437 lacks becomes one "?", so 40 of them are cut into 36 and 4.
    // The line of 37 characters breaks at its last space, index 22, and 14 é follow.
    const std::vector<Utf8Case> cases = {
        {"accented line that fits", "T\n" + accented, {"T", "H\x81sker D\x81 - Makes No Sense at All"}},
        {"36 characters are not wrapped", "T\n" + thirtySix, {"T", thirtySixPc437}},
        {"37 characters are wrapped at the last space", "T\n" + thirtySix + "é",
         {"T", "Sigur R\xa2s - Hopp\xa1polla", "  " + chars(14, '\x82')}},
        {"a long line without spaces is cut between characters", "T\n" + japanese,
         {"T", chars(36, '?'), "  " + chars(4, '?')}},
        // Dropped carriage returns push the é to bytes 4095 and 4096.
        {"a character across the block boundary", "T\nCaf" + chars(4090, '\r') + "é\nNext",
         {"T", "Caf\x82", "Next"}},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label label;
        FakeConsole console;
        parseSideFile(c.bytes, kSideA, label, console, Charset::automatic);
        expectSide(label, kSideA, c.rows);
    }
}

}  // namespace

namespace {

// What PC437 lacks is counted over everything the file holds, first by its
// line; past the row limit nothing more goes on the label, not even a group.
TEST(TapeOnLabelTest, CountsWhatPc437LacksInTheWholeFile) {
    struct LackCase {
        const char* name;
        std::string bytes;
        int count;
        int firstLine;
        std::string group;
    };
    const std::string full = "Title\n" + trackLines(1, 39);  // lines 1 to 40, the side full
    const std::vector<LackCase> cases = {
        {"in a track", "Title\nOne 坂\n坂坂\n", 3, 2, kNoGroup},
        {"in the group before the title", "/group 坂 Band\nTitle\n坂\n", 2, 1, "? Band"},
        {"in the two-line group's name", "Title\n/group\n坂\n", 1, 3, "?"},
        {"past the row limit", full + "Past 坂\n", 1, 41, kNoGroup},
        {"a group past the row limit is counted but not shown", full + "More\n/group 坂\n", 1, 42, kNoGroup},
        {"the first stays the first when a group comes later", full + "坂\n/group 坂\n", 2, 41, kNoGroup},
    };
    for (const LackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Label label;
        FakeConsole console;
        const SideFileRead read = parseSideFile(c.bytes, kSideA, label, console, Charset::automatic);
        EXPECT_EQ(read.unprintable.count, c.count);
        EXPECT_EQ(read.unprintable.first, U'坂');
        EXPECT_EQ(read.unprintable.firstLine, c.firstLine);
        EXPECT_EQ(label.groupName.chars(), c.group);
    }
}

}  // namespace
