/*
 * Tests the text preview of a label and the yes/no question that follows it. The label lives in
 * globals (groupName, sideRows, rowCount), which the fixture resets around each of its tests; a
 * test sets them, calls the code with a FakeConsole and compares the whole output. One table of
 * key sequences serves both askYesNo alone and previewAndConfirm, so the two must treat keys
 * alike.
 */
#include "preview/preview.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/label_sheet.h"
#include "preview/column_alignment.h"
#include "support/fakes.h"

namespace {

// Matches the titles SetUp stores in slot 0 of each side; the blank line at the end separates them
// from the rows.
const std::string kTitles =
    "Side A Title : Abbey Road\n"
    "Side B Title : Let It Be\n\n";
// Ends in the same "[y/n]? " that askYesNo writes when it is called by itself.
const std::string kQuestionAndPrompt = "\n\n Is this ok? [y/n]? ";

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetLabelSheet();
        sideRows[sideSlot(kSideA, 0)] = "Abbey Road";
        sideRows[sideSlot(kSideB, 0)] = "Let It Be";
    }
    void TearDown() override { resetLabelSheet(); }

    // Each call uses a fresh console, so the result holds the output of a single writePreview and
    // can be compared whole.
    static std::string preview() {
        FakeConsole console;
        writePreview(console);
        return console.output();
    }
};

struct GroupCase {
    const char* name;
    const char* group;
    std::string expectedStart;
};

TEST_F(PreviewTest, GroupLineOnlyWhenTheNameIsNotExactlyNone) {
    // The name is compared byte for byte: a different case or one extra space already counts as a
    // group, and an empty name still gets its line.
    const std::vector<GroupCase> cases = {
        {"no group", "none", ""},
        {"a group", "The Beatles", "Group        : The Beatles\n"},
        {"other letter case", "None", "Group        : None\n"},
        {"all capitals", "NONE", "Group        : NONE\n"},
        {"trailing space", "none ", "Group        : none \n"},
        {"leading space", " none", "Group        :  none\n"},
        {"empty name", "", "Group        : \n"},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        groupName = c.group;
        EXPECT_EQ(preview(), c.expectedStart + kTitles);
    }
}

TEST_F(PreviewTest, TitlesAreShownAsStored) {
    sideRows[sideSlot(kSideA, 0)] = "  Padded title  ";
    sideRows[sideSlot(kSideB, 0)] = "";
    EXPECT_EQ(preview(), "Side A Title :   Padded title  \nSide B Title : \n\n");
}

// Padding brings side A to 37 characters, so "Come Together" (13) gets 24 spaces. A row of 40 is
// not cut and gets one space, which keeps the sides apart. With rowCount 5 the rows 1 to 4 are
// printed; row 4 is empty on both sides and still gives a line of 37 spaces.
TEST_F(PreviewTest, RowLinesPutSideBRightAfterTheAlignedSideARow) {
    sideRows[sideSlot(kSideA, 1)] = "Come Together";
    sideRows[sideSlot(kSideB, 1)] = "Two of Us";
    sideRows[sideSlot(kSideA, 2)] = std::string(40, 'L').c_str();
    sideRows[sideSlot(kSideB, 2)] = "Dig a Pony";
    sideRows[sideSlot(kSideB, 3)] = "Across the Universe";
    rowCount = 5;
    padSideAColumn();
    EXPECT_EQ(preview(), kTitles +
                             "Come Together" + std::string(24, ' ') + "Two of Us\n" +
                             std::string(40, 'L') + " Dig a Pony\n" +
                             std::string(37, ' ') + "Across the Universe\n" +
                             std::string(37, ' ') + "\n");
}

// Slot 0 holds the titles, so rowCount 2 leaves just row 1, which is empty but padded.
TEST_F(PreviewTest, OnlyTitleRowsGiveOneLineOfSpaces) {
    rowCount = 2;
    padSideAColumn();
    EXPECT_EQ(preview(), kTitles + std::string(37, ' ') + "\n");
}

struct RowCountCase {
    std::int16_t rowCount;
    int expectedLines;
};

// Rows run from 1 to rowCount - 1, so 3 gives two lines, and both 0 and 1 give none. Slot 39 is
// the last of a side: 41 must give the same 39 lines as 40 instead of reading on past it.
// padSideAColumn is not called here, so the two texts touch, as in "a1b1".
TEST_F(PreviewTest, RowWalkStopsBeforeRowCountAndAtTheLastSlot) {
    for (int i = 1; i < kRowsPerSide; ++i) {
        sideRows[sideSlot(kSideA, i)] = ("a" + std::to_string(i)).c_str();
        sideRows[sideSlot(kSideB, i)] = ("b" + std::to_string(i)).c_str();
    }
    const std::vector<RowCountCase> cases = {
        {0, 0}, {1, 0}, {2, 1}, {3, 2}, {39, 38}, {40, 39}, {41, 39},
    };
    for (const RowCountCase& c : cases) {
        SCOPED_TRACE("rowCount " + std::to_string(c.rowCount));
        rowCount = c.rowCount;
        std::string expected = kTitles;
        for (int i = 1; i <= c.expectedLines; ++i) {
            expected += "a" + std::to_string(i) + "b" + std::to_string(i) + "\n";
        }
        EXPECT_EQ(preview(), expected);
    }
}

TEST_F(PreviewTest, PreviewChangesNothing) {
    groupName = "Group";
    sideRows[sideSlot(kSideA, 1)] = "row";
    rowCount = 3;
    preview();
    EXPECT_TRUE(groupName.equals("Group"));
    EXPECT_TRUE(sideRows[sideSlot(kSideA, 0)].equals("Abbey Road"));
    EXPECT_TRUE(sideRows[sideSlot(kSideA, 1)].equals("row"));
    EXPECT_EQ(sideRows[sideSlot(kSideB, 1)].length(), 0);
    EXPECT_EQ(rowCount, 3);
}

struct KeyCase {
    const char* name;
    std::string keys;
    int expected;
    std::string leftOver;  // keys still unread after the answer
};

// The bytes f9, d9, ee and ce are y, Y, n and N with the top bit set (0x79 + 0x80 = 0xf9), so an
// answer check that masked that bit would wrongly accept them. The "n" after them is a separate
// literal to keep it apart from the hex escape.
const std::vector<KeyCase> kKeyCases = {
    {"y", "y", 1, ""},
    {"Y", "Y", 1, ""},
    {"n", "n", 0, ""},
    {"N", "N", 0, ""},
    {"Enter before the answer", "\ny", 1, ""},
    {"carriage return before the answer", "\rN", 0, ""},
    {"Escape before the answer", "\x1bn", 0, ""},
    {"Control-C before the answer", "\x03Y", 1, ""},
    {"other letters before the answer", "xqYES", 1, "ES"},
    {"answer stops the reading", "nyyy", 0, "yyy"},
    {"bytes that are y or n plus 128", "\xf9\xd9\xee\xce" "n", 0, ""},
    {"spaces and digits", " 1 0\ty", 1, ""},
    {"end of input", "", kNoAnswer, ""},
    {"end of input after ignored keys", "x\n\x03\x1b", kNoAnswer, ""},
};

// Drains the console, so call it after the code under test. The key stays an int until it has been
// compared with kEndOfInput.
std::string remainingKeys(FakeConsole& console) {
    std::string rest;
    for (int key = console.readKey(); key != Console::kEndOfInput; key = console.readKey()) {
        rest += static_cast<char>(key);
    }
    return rest;
}

// Reading stops at the first y or n: "xqYES" answers 1 and leaves "ES" for the next reader.
// Ignored keys must not repeat the prompt, hence the exact output check.
TEST(AskYesNoTest, AnswersOnlyToYOrNAndEchoesNothing) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        FakeConsole console(c.keys);
        EXPECT_EQ(askYesNo(console), c.expected);
        EXPECT_EQ(console.keyRunsEnded(), 1) << "the console must go back to line input";
        EXPECT_EQ(console.output(), "[y/n]? ");
        EXPECT_EQ(remainingKeys(console), c.leftOver);
        EXPECT_EQ(console.errors(), "");
    }
}

TEST_F(PreviewTest, ConfirmWritesPreviewQuestionAndPromptThenNothing) {
    groupName = "The Beatles";
    sideRows[sideSlot(kSideA, 1)] = "Something";
    sideRows[sideSlot(kSideB, 1)] = "Get Back";
    rowCount = 2;
    padSideAColumn();
    // "Something" has 9 characters, so 28 spaces fill the 37 of the column. The same text is
    // expected for each key sequence, since neither the keys nor the answer may add output.
    const std::string expected = "Group        : The Beatles\n" + kTitles + "Something" +
                                 std::string(28, ' ') + "Get Back\n" + kQuestionAndPrompt;
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        FakeConsole console(c.keys);
        EXPECT_EQ(previewAndConfirm(console), c.expected);
        EXPECT_EQ(console.output(), expected);
        EXPECT_EQ(remainingKeys(console), c.leftOver);
    }
}

}  // namespace
