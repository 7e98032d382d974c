/*
 * Checks the exact bytes printTitleBlock sends for a label's two titles and group name, and when
 * it refuses them. A test fills the fixture's label through setLabel, prints it into a MemorySink
 * and, as a rule, compares bytes() with a string that block puts together from pitch, title A,
 * group and title B. The width needed is the longer title plus the group's length, unless the
 * group is "none"; it selects the pitch and so a line of 45, 62 or 76 characters. Tests that loop
 * over cases begin each one with a blank label and a new sink, so no title or byte carries over.
 */
#include "label/title_block.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/escp_bytes.h"
#include "support/sink_fakes.h"

namespace {

using namespace std::string_literals;  // ESC w 0 holds a NUL

using namespace expected;

std::string spaces(std::size_t n) { return std::string(n, ' '); }
// A title of n visible characters that tells its own position apart.
std::string title(std::size_t n, char first = 'A') {
    std::string text;
    // The letters wrap after 26: title(30, 'a') runs from a to z and goes on with abcd. A
    // lowercase start keeps title B apart from title A.
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>(first + i % 26);
    return text;
}

class TitleBlockTest : public ::testing::Test {
protected:

    void setLabel(const std::string& group, const std::string& a, const std::string& b) {
        label.groupName = group.c_str();
        label.row(kSideA, 0) = a.c_str();
        label.row(kSideB, 0) = b.c_str();
    }
    std::string storedTitle(int side) const { return label.row(side, 0).chars(); }
    // Title A's line with its line end; title B is what follows the group's commands.
    std::string block(const std::string& pitch, const std::string& a, const std::string& group,
                      const std::string& b) const {
        std::string bytes = pitch + a + "\n";
        // Callers pass "" both for the group "none" and for an empty group name; in either case
        // the double-height commands are absent too, not sent around nothing.
        if (!group.empty()) bytes += kDoubleHeightOn + group + kDoubleHeightOff;
        return bytes + b;
    }

    Label label;
    MemorySink port;
};

// group is what the label stores and sentGroup what must go out, so "none" pairs with "". sentA
// and sentB include their padding.
struct ExampleCase {
    const char* name;
    std::string group;
    std::string a;
    std::string b;
    std::string sentA;      // title A exactly as it must go out
    std::string sentGroup;  // the double-height part; empty when there is none
    std::string sentB;
    std::string pitch;
};

// Without a group the titles are centred and an odd space goes to the right: 45 - 4 = 41 splits
// into 20 and 21. With a group they are right-aligned, and title B gets only the columns the group
// leaves. In the last case 12 + 50 = 62 needs the 76 line, so title A gets 76 - 50 = 26 spaces and
// title B 76 - 12 - 10 = 54.
TEST_F(TitleBlockTest, WorkedExamplesByteForByte) {
    const std::string a13 = title(13), b4 = title(4, 'a'), a20 = title(20), b30 = title(30, 'a');
    const std::string a50 = title(50), b10 = title(10, 'a');
    const std::vector<ExampleCase> cases = {
        {"no group, elite", "none", a13, b4, spaces(16) + a13 + spaces(16), "", spaces(20) + b4 + spaces(21), kElite},
        {"group of 9, elite", "Nine Char", a20, b30, spaces(25) + a20, "Nine Char", spaces(6) + b30, kElite},
        {"no group, condensed", "none", a50, b10, spaces(6) + a50 + spaces(6), "", spaces(26) + b10 + spaces(26),
         kCondensed},
        {"group of 12, elite and condensed", "Twelve Chars", a50, b10, spaces(26) + a50, "Twelve Chars",
         spaces(54) + b10, kElite + kCondensed},
    };
    for (const ExampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        label = Label();
        MemorySink examplePort;
        setLabel(c.group, c.a, c.b);
        ASSERT_EQ(printTitleBlock(label, examplePort), PrintOutcome::printed);
        EXPECT_EQ(examplePort.bytes(), block(c.pitch, c.sentA, c.sentGroup, c.sentB));
        // The justified forms are copies: the sheet keeps the titles as read.
        EXPECT_EQ(storedTitle(kSideA), c.a);
        EXPECT_EQ(storedTitle(kSideB), c.b);
    }
}

TEST_F(TitleBlockTest, GroupedBlockIsSpelledOutInFull) {
    const std::string a = title(20), b = title(30, 'a');
    setLabel("The Group", a, b);
    ASSERT_EQ(printTitleBlock(label, port), PrintOutcome::printed);
    // Spelled out without block, so a mistake in that helper would show up here.
    const std::string bytes = kElite + spaces(25) + a + "\n" + kDoubleHeightOn + "The Group" + kDoubleHeightOff +
                              spaces(6) + b;
    EXPECT_EQ(port.bytes(), bytes);
    // Pitch command, title A's 45 columns, line end, double height on, the group's 9 characters,
    // double height off, and the 45 - 9 = 36 columns left for title B.
    EXPECT_EQ(port.bytes().size(), 2u + 45u + 1u + 3u + 9u + 3u + 36u);
}

struct PitchCase {
    const char* name;
    std::string group;
    std::size_t longer;  // visible length of the longer title (title A)
    std::string pitch;
    std::size_t width;
};

// A needed width below 45 takes elite, below 62 condensed, and up to 76 both together. The first
// two limits are exclusive: exactly 45 already moves on to condensed although an elite line has 45
// columns, while exactly 76 is still accepted.
TEST_F(TitleBlockTest, PitchFollowsTheWidthNeeded) {
    const std::vector<PitchCase> cases = {
        {"w 44", "none", 44, kElite, 45},
        {"w 45", "none", 45, kCondensed, 62},
        {"w 61", "none", 61, kCondensed, 62},
        {"w 62", "none", 62, kElite + kCondensed, 76},
        {"w 76", "none", 76, kElite + kCondensed, 76},
        {"group counts: 4 + 40", "Duo ", 40, kElite, 45},
        {"group counts: 5 + 40", "Quint", 40, kCondensed, 62},
        {"group counts: 6 + 56", "Sextet", 56, kElite + kCondensed, 76},
    };
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        label = Label();
        MemorySink pitchPort;
        // Title B is a single letter, so title A decides the width.
        setLabel(c.group, title(c.longer), "b");
        ASSERT_EQ(printTitleBlock(label, pitchPort), PrintOutcome::printed);
        const std::string& bytes = pitchPort.bytes();
        ASSERT_EQ(bytes.substr(0, c.pitch.size()), c.pitch);
        // Title A fills the print width exactly; nothing precedes it but the pitch.
        const std::size_t lineEnd = bytes.find('\n');
        ASSERT_NE(lineEnd, std::string::npos);
        EXPECT_EQ(lineEnd - c.pitch.size(), c.width);
        // Title B fills what the group leaves of the same width.
        const std::size_t groupWidth = c.group == "none" ? 0 : c.group.size() + kDoubleHeightOn.size() + kDoubleHeightOff.size();
        EXPECT_EQ(bytes.size() - lineEnd - 1 - groupWidth, c.width - (c.group == "none" ? 0 : c.group.size()));
    }
}

TEST_F(TitleBlockTest, WidestTitleFillsTheLineWithoutSpaces) {
    const std::string a = title(76);
    setLabel("none", a, "");
    ASSERT_EQ(printTitleBlock(label, port), PrintOutcome::printed);
    EXPECT_EQ(port.bytes(), block(kElite + kCondensed, a, "", spaces(76)));
}

struct TooLongCase {
    const char* name;
    std::string group;
    std::string a;
    std::string b;
};

// The limit applies to the longer title on either side plus the group: 7 + 70 = 77 is one too
// many. Spaces are counted before trimming, so 75 + 2 is refused although the visible text alone
// would fit.
TEST_F(TitleBlockTest, TitlesTooLongAreRefusedWithoutPrinting) {
    const std::vector<TooLongCase> cases = {
        {"title A of 77", "none", title(77), "b"},
        {"title B of 77", "none", "a", title(77)},
        {"group of 7 and title of 70", "Septets", title(70), "b"},
        {"spaces count: 75 and two spaces", "none", title(75) + "  ", "b"},
    };
    for (const TooLongCase& c : cases) {
        SCOPED_TRACE(c.name);
        label = Label();
        MemorySink refusedPort;
        setLabel(c.group, c.a, c.b);
        EXPECT_EQ(printTitleBlock(label, refusedPort), PrintOutcome::titlesTooLong);
        // Not even the pitch command may go out before the width has been checked.
        EXPECT_EQ(refusedPort.bytes(), "");
        EXPECT_EQ(storedTitle(kSideA), c.a);
        EXPECT_EQ(storedTitle(kSideB), c.b);
    }
}

TEST_F(TitleBlockTest, SurroundingSpacesCountTowardsTheWidthAndAreThenTrimmed) {
    // Eight characters are measured but four are printed, so 45 - 4 = 41 is split into 20 and 21.
    setLabel("none", "  abcd  ", "x");
    ASSERT_EQ(printTitleBlock(label, port), PrintOutcome::printed);
    EXPECT_EQ(port.bytes(), block(kElite, spaces(20) + "abcd" + spaces(21), "", spaces(22) + "x" + spaces(22)));

    // 44 visible characters and one trailing space need 45: condensed, not elite.
    label = Label();
    MemorySink spacedPort;
    const std::string a = title(44);
    // Tabs are trimmed like spaces: one letter remains of title B, and 62 - 1 = 61 gives 30 and
    // 31. Title A is padded for its 44 visible characters, nine spaces on each side.
    setLabel("none", a + " ", "\tb\t");
    ASSERT_EQ(printTitleBlock(label, spacedPort), PrintOutcome::printed);
    EXPECT_EQ(spacedPort.bytes(), block(kCondensed, spaces(9) + a + spaces(9), "", spaces(30) + "b" + spaces(31)));
    EXPECT_EQ(storedTitle(kSideA), a + " ");
}

TEST_F(TitleBlockTest, EmptyTitlesGoOutAsWidthSpaces) {
    setLabel("none", "", "");
    ASSERT_EQ(printTitleBlock(label, port), PrintOutcome::printed);
    EXPECT_EQ(port.bytes(), block(kElite, spaces(45), "", spaces(45)));

    label = Label();
    MemorySink groupPort;
    // The group shortens only the second line: title A keeps its 45 spaces, title B drops to 45 -
    // 4 = 41.
    setLabel("Band", "", "");
    ASSERT_EQ(printTitleBlock(label, groupPort), PrintOutcome::printed);
    EXPECT_EQ(groupPort.bytes(), block(kElite, spaces(45), "Band", spaces(41)));
}

struct GroupCase {
    const char* name;
    std::string group;
    std::string sentA;
    std::string sentGroup;
    std::string sentB;
};

// The name "none" centres the titles and sends no group. An empty name sends none either but still
// right-aligns, and "None" counts as a real group. Spaces in a name are sent and counted: " The
// Band " takes 10 columns, leaving 45 - 10 - 3 = 32 spaces before "Sub".
TEST_F(TitleBlockTest, GroupNameDecidesAlignmentAndDoubleHeight) {
    const std::vector<GroupCase> cases = {
        {"none: centred, no group", "none", spaces(20) + "Title" + spaces(20), "", spaces(21) + "Sub" + spaces(21)},
        {"empty group: right-aligned, no group sent", "", spaces(40) + "Title", "", spaces(42) + "Sub"},
        {"None differs from none", "None", spaces(40) + "Title", "None", spaces(38) + "Sub"},
        {"group spaces sent as stored", " The Band ", spaces(40) + "Title", " The Band ", spaces(32) + "Sub"},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        label = Label();
        MemorySink groupPort;
        setLabel(c.group, "Title", "Sub");
        ASSERT_EQ(printTitleBlock(label, groupPort), PrintOutcome::printed);
        EXPECT_EQ(groupPort.bytes(), block(kElite, c.sentA, c.sentGroup, c.sentB));
        EXPECT_EQ(std::string(label.groupName.chars()), c.group);
    }
}

}  // namespace
