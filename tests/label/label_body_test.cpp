/*
 * Compares the byte stream printLabel sends to a port with one assembled here from named pieces:
 * opening commands, titles, column head, body rows and a closing reset. The fixture fills a Label
 * as column alignment would leave it and prints it into a MemorySink; the tests then look at the
 * whole stream or at the body cut out of it. Side-A rows must be padded before printing, because
 * side B is sent directly after them. Further tests cover the number of body lines, titles that do
 * not fit, and printing twice.
 */
#include "label/label_body.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/escp_bytes.h"
#include "support/sink_fakes.h"

namespace {

using namespace expected;

// The pieces a label is made of, as the printer receives them.
const std::string kTopMargin = "\n\n";
const std::string kHeader = "\n\n\n       Side A                  Side B\n";
const std::string kRule = "---------------------  -----------------------\n";
const std::string kIndent = " ";
// Each row's line end already carries the indent of the next one, so after the last row a lone
// indent stands before the reset.
const std::string kLineEnd = "\n ";
// Goes out before the titles are accepted, so it is also what a label with titles that are too
// long leaves on the port.
const std::string kOpening = kReset + kTopMargin + kEighthInch;
// The header and rule are set with condensed cancelled; condensed comes on only after them, for
// the rows, and the first row's indent closes the head.
const std::string kColumnHead = kElite + kCancelCondensed + kHeader + kRule + kCondensed + kIndent;

constexpr std::size_t kColumn = 37;

std::string spaces(std::size_t n) { return std::string(n, ' '); }
// A side-A row as column alignment leaves it: filled to 37, or one space more when longer.
std::string padded(const std::string& row) { return row + spaces(row.size() < kColumn ? kColumn - row.size() : 1); }

class LabelBodyTest : public ::testing::Test {
protected:
    void setTitles(const char* a, const char* b) {
        label.row(kSideA, 0) = a;
        label.row(kSideB, 0) = b;
    }
    // Stores the side rows from row 1 on and fills every side-A row as column alignment would.
    void setRows(const std::vector<std::string>& a, const std::vector<std::string>& b) {
        for (int row = 1; row < kRowsPerSide; ++row) {
            const std::size_t i = static_cast<std::size_t>(row - 1);
            // Rows past the end of a become 37 spaces, while side-B rows past the end of b keep
            // what they held.
            label.row(kSideA, row) = padded(i < a.size() ? a[i] : "").c_str();
            if (i < b.size()) label.row(kSideB, row) = b[i].c_str();
        }
    }
    // The bytes between the column head and the closing reset; fails the test when either is missing.
    static std::string body(const std::string& bytes) {
        const std::size_t start = bytes.find(kColumnHead);
        EXPECT_NE(start, std::string::npos);
        EXPECT_GE(bytes.size(), kReset.size());
        // The expectations above do not stop the function, so this guard keeps substr from running
        // on positions that were not found.
        if (start == std::string::npos || bytes.size() < kReset.size()) return "";
        EXPECT_EQ(bytes.substr(bytes.size() - kReset.size()), kReset);
        const std::size_t from = start + kColumnHead.size();
        return bytes.substr(from, bytes.size() - kReset.size() - from);
    }

    Label label;
    MemorySink port;
};

// The third track has 40 characters, over the column, so it gets a single space and ends up 41
// wide; it has no side-B partner.
const std::vector<std::string> kSideATracks = {"Track one", "Track two", "A line of forty characters, sent as is.."};
const std::vector<std::string> kSideBTracks = {"Other one",
                                               "A side-B line of sixty characters, never cut or wrapped here"};
// Rows 1 to 3 of the small label, then the 21 rows no side file reached.
std::string smallLabelBody() {
    std::string lines = padded(kSideATracks[0]) + kSideBTracks[0] + kLineEnd;
    lines += padded(kSideATracks[1]) + kSideBTracks[1] + kLineEnd;
    lines += padded(kSideATracks[2]) + kLineEnd;
    for (int row = 4; row <= 24; ++row) lines += spaces(kColumn) + kLineEnd;
    return lines;
}

TEST_F(LabelBodyTest, SmallLabelWithoutGroup) {
    setTitles("Side one", "Side two");
    setRows(kSideATracks, kSideBTracks);
    label.rowCount = 4;
    ASSERT_EQ(printLabel(label, port), PrintOutcome::printed);
    // Without a group both titles are centred in 45 columns: 45 - 8 leaves 37 spaces, 18 before
    // the title and 19 after it, the odd one going to the right.
    const std::string titles = kElite + spaces(18) + "Side one" + spaces(19) + "\n" + spaces(18) + "Side two" +
                               spaces(19);
    EXPECT_EQ(port.bytes(), kOpening + titles + kColumnHead + smallLabelBody() + kReset);
}

TEST_F(LabelBodyTest, SmallLabelWithGroup) {
    label.groupName = "The Band";
    setTitles("Side one", "Side two");
    setRows(kSideATracks, kSideBTracks);
    label.rowCount = 4;
    ASSERT_EQ(printLabel(label, port), PrintOutcome::printed);
    // With a group the titles move to the right edge of the same 45 columns: 37 + 8 on the first
    // line, and 8 for the group, 29 spaces and 8 on the second.
    const std::string titles = kElite + spaces(37) + "Side one" + "\n" + kDoubleHeightOn + "The Band" +
                               kDoubleHeightOff + spaces(29) + "Side two";
    EXPECT_EQ(port.bytes(), kOpening + titles + kColumnHead + smallLabelBody() + kReset);
}

struct RowCountCase {
    std::int16_t rowCount;
    int lines;
};

TEST_F(LabelBodyTest, BodyLineCountFollowsRowCount) {
    // Lines are rowCount - 1, held between 24 and 39: 2 would give 1 and prints 24, 26 gives 25,
    // and 41 would give 40 but stops at row 39, the last one.
    const std::vector<RowCountCase> cases = {{0, 24}, {2, 24}, {25, 24}, {26, 25}, {40, 39}, {41, 39}};
    for (const RowCountCase& c : cases) {
        SCOPED_TRACE("rowCount " + std::to_string(c.rowCount));
        label = Label();
        MemorySink countPort;
        // Every row is filled, so a line too many or too few shows as a wrong row.
        std::vector<std::string> a, b;
        for (int row = 1; row < kRowsPerSide; ++row) {
            a.push_back("a" + std::to_string(row));
            b.push_back("b" + std::to_string(row));
        }
        setRows(a, b);
        label.rowCount = c.rowCount;
        ASSERT_EQ(printLabel(label, countPort), PrintOutcome::printed);
        std::string expected;
        for (int row = 1; row <= c.lines; ++row) expected += padded(a[row - 1]) + b[row - 1] + kLineEnd;
        EXPECT_EQ(body(countPort.bytes()), expected);
    }
}

TEST_F(LabelBodyTest, RowsNoFileReachedPrintAsBlankColumns) {
    setTitles("A", "B");
    setRows({"one", "two", "three"}, {"uno", "dos", "tres"});
    // Row 4 lies within the count but holds no track, and rows 5 to 24 lie beyond it; both kinds
    // must print as 37 spaces.
    label.rowCount = 5;
    ASSERT_EQ(printLabel(label, port), PrintOutcome::printed);
    // Every printed line starts with the indent; the last piece is the lone indent before the reset.
    const std::string printed = kIndent + body(port.bytes());
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = printed.find('\n', from)) != std::string::npos; from = end + 1) {
        lines.push_back(printed.substr(from, end - from));
    }
    EXPECT_EQ(printed.substr(from), kIndent);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], kIndent + padded("one") + "uno");
    EXPECT_EQ(lines[2], kIndent + padded("three") + "tres");
    for (std::size_t line = 4; line <= 24; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        EXPECT_EQ(lines[line - 1], kIndent + spaces(kColumn));
    }
}

TEST_F(LabelBodyTest, TitlesTooLongStopAfterTheOpeningCommands) {
    setTitles(std::string(77, 'x').c_str(), "B");
    setRows({"one"}, {"uno"});
    label.rowCount = 2;
    EXPECT_EQ(printLabel(label, port), PrintOutcome::titlesTooLong);
    EXPECT_EQ(port.bytes(), kOpening);
}

TEST_F(LabelBodyTest, PrintingTheSameSheetTwiceSendsTheSameBytes) {
    // Titles of every pitch, with and without a group: justification must never stick to the sheet.
    const struct {
        const char* group;
        std::string a;
    } cases[] = {{"none", "Short"}, {"The Band", "Short"}, {"none", std::string(50, 'c')}, {"Duo", std::string(70, 'e')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.size());
        label = Label();
        label.groupName = c.group;
        // The spaces around this title must survive too, so trimming it in place would show in the
        // slot comparison below.
        setTitles(c.a.c_str(), "  Side B  ");
        setRows(kSideATracks, kSideBTracks);
        label.rowCount = 4;
        const Label before = label;
        MemorySink first, second;
        ASSERT_EQ(printLabel(label, first), PrintOutcome::printed);
        ASSERT_EQ(printLabel(label, second), PrintOutcome::printed);
        EXPECT_EQ(first.bytes(), second.bytes());
        for (std::size_t slot = 0; slot < label.sideRows.size(); ++slot) {
            EXPECT_STREQ(label.sideRows[slot].chars(), before.sideRows[slot].chars()) << slot;
        }
    }
}

}  // namespace
