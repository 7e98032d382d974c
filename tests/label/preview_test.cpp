/*
 * Checks the on-screen preview of a label and the yes-or-no question after it, using a FakeConsole
 * that feeds keys and records output. writePreview shows an optional group line, both titles and
 * the rows; askYesNo reads keys up to the first y or n; previewAndConfirm joins the two, with an
 * optional fit line between. The preview puts side B directly behind side A and adds no space
 * itself, so tests that expect columns call padSideAColumn first. One table of key cases is shared
 * by the tests that answer the question.
 */
#include "label/preview.h"

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "label/column_alignment.h"
#include "label/label.h"
#include "support/fakes.h"

namespace {

const std::string kTitles =
    "Side A Title : Abbey Road\n"
    "Side B Title : Let It Be\n\n";
const std::string kQuestionAndPrompt = "\n\n Is this ok? [y/n]? ";

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        label.row(kSideA, 0) = "Abbey Road";
        label.row(kSideB, 0) = "Let It Be";
    }
    std::string preview() const {
        // A new console for each call, so the output holds one preview only.
        FakeConsole console;
        writePreview(label, console);
        return console.output();
    }

    Label label;
};

struct GroupCase {
    const char* name;
    const char* group;
    std::string expectedStart;
};

TEST_F(PreviewTest, GroupLineOnlyWhenTheNameIsNotExactlyNone) {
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
        label.groupName = c.group;
        EXPECT_EQ(preview(), c.expectedStart + kTitles);
    }
}

TEST_F(PreviewTest, TitlesAreShownAsStored) {
    label.row(kSideA, 0) = "  Padded title  ";
    label.row(kSideB, 0) = "";
    EXPECT_EQ(preview(), "Side A Title :   Padded title  \nSide B Title : \n\n");
}

TEST_F(PreviewTest, RowLinesPutSideBRightAfterTheAlignedSideARow) {
    label.row(kSideA, 1) = "Come Together";
    label.row(kSideB, 1) = "Two of Us";
    label.row(kSideA, 2) = std::string(40, 'L').c_str();
    label.row(kSideB, 2) = "Dig a Pony";
    label.row(kSideB, 3) = "Across the Universe";
    // Rows 1 to 4 are shown. The first is 13 + 24 = 37 wide, the second 40 and one space, and row
    // 4, empty on both sides, still gives a line of 37 spaces.
    label.rowCount = 5;
    padSideAColumn(label);
    EXPECT_EQ(preview(), kTitles +
                             "Come Together" + std::string(24, ' ') + "Two of Us\n" +
                             std::string(40, 'L') + " Dig a Pony\n" +
                             std::string(37, ' ') + "Across the Universe\n" +
                             std::string(37, ' ') + "\n");
}

TEST_F(PreviewTest, OnlyTitleRowsGiveOneLineOfSpaces) {
    // The count takes in row 0, the titles, so 2 leaves row 1 alone, which is empty but still
    // shown.
    label.rowCount = 2;
    padSideAColumn(label);
    EXPECT_EQ(preview(), kTitles + std::string(37, ' ') + "\n");
}

struct RowCountCase {
    std::int16_t rowCount;
    int expectedLines;
};

// Shows rowCount - 1 lines, none for 0 or 1, and 39 at most, since 41 would lead to a row 40 that
// a side does not have. Unlike the printed label there is no lower bound of 24. The rows are left
// unpadded here, which shows that side B follows with nothing in between.
TEST_F(PreviewTest, RowWalkStopsBeforeRowCountAndAtTheLastSlot) {
    for (int i = 1; i < kRowsPerSide; ++i) {
        label.row(kSideA, i) = ("a" + std::to_string(i)).c_str();
        label.row(kSideB, i) = ("b" + std::to_string(i)).c_str();
    }
    const std::vector<RowCountCase> cases = {
        {0, 0}, {1, 0}, {2, 1}, {3, 2}, {39, 38}, {40, 39}, {41, 39},
    };
    for (const RowCountCase& c : cases) {
        SCOPED_TRACE("sheet.rowCount " + std::to_string(c.rowCount));
        label.rowCount = c.rowCount;
        std::string expected = kTitles;
        for (int i = 1; i <= c.expectedLines; ++i) {
            expected += "a" + std::to_string(i) + "b" + std::to_string(i) + "\n";
        }
        EXPECT_EQ(preview(), expected);
    }
}

TEST_F(PreviewTest, EveryLabelTextGoesOutInTheConsolesCharacters) {
    label.groupName = "Mot\x94rhead";
    label.row(kSideA, 0) = "Caf\x82";
    label.row(kSideB, 0) = "Ba\x1b";
    label.row(kSideA, 1) = "H\x81sker";
    label.row(kSideB, 1) = "\xc4\xc4";
    label.rowCount = 2;
    // Padding counts PC437 bytes, where ü is one: Hüsker has 6, so 31 spaces follow, even though
    // the console gets ü as two bytes.
    padSideAColumn(label);
    FakeConsole console("", DialogueDevice{true, true});
    writePreview(label, console);
    EXPECT_EQ(console.output(), "Group        : Motörhead\nSide A Title : Café\nSide B Title : Ba←\n\n"
                                "Hüsker" + std::string(31, ' ') + "──\n");
}

TEST_F(PreviewTest, PreviewChangesNothing) {
    label.groupName = "Group";
    label.row(kSideA, 1) = "row";
    label.rowCount = 3;
    preview();
    EXPECT_TRUE(label.groupName.equals("Group"));
    EXPECT_TRUE(label.row(kSideA, 0).equals("Abbey Road"));
    EXPECT_TRUE(label.row(kSideA, 1).equals("row"));
    EXPECT_EQ(label.row(kSideB, 1).length(), 0);
    EXPECT_EQ(label.rowCount, 3);
}

struct KeyCase {
    const char* name;
    std::string keys;
    Answer expected;
    std::string leftOver;  // keys still unread after the answer
};

// Bytes 0xF9, 0xD9, 0xEE and 0xCE are y, Y, n and N with the high bit set and must not count as
// answers. In "xqYES" the reading skips x and q, stops at Y and leaves ES unread.
const std::vector<KeyCase> kKeyCases = {
    {"y", "y", Answer::yes, ""},
    {"Y", "Y", Answer::yes, ""},
    {"n", "n", Answer::no, ""},
    {"N", "N", Answer::no, ""},
    {"Enter before the answer", "\ny", Answer::yes, ""},
    {"carriage return before the answer", "\rN", Answer::no, ""},
    {"Escape before the answer", "\x1bn", Answer::no, ""},
    {"Control-C before the answer", "\x03Y", Answer::yes, ""},
    {"other letters before the answer", "xqYES", Answer::yes, "ES"},
    {"answer stops the reading", "nyyy", Answer::no, "yyy"},
    {"bytes that are y or n plus 128", "\xf9\xd9\xee\xce" "n", Answer::no, ""},
    {"spaces and digits", " 1 0\ty", Answer::yes, ""},
    {"end of input", "", Answer::inputEnded, ""},
    {"end of input after ignored keys", "x\n\x03\x1b", Answer::inputEnded, ""},
};

std::string remainingKeys(FakeConsole& console) {
    std::string rest;
    // Empties the console: keys collected here cannot be read again.
    for (int key = console.readKey(); key != Console::kEndOfInput; key = console.readKey()) {
        rest += static_cast<char>(key);
    }
    return rest;
}

TEST(AskYesNoTest, AnswersOnlyToYOrNAndEchoesNothing) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        FakeConsole console(c.keys);
        EXPECT_EQ(askYesNo(console), c.expected);
        // Reading by single keys must be ended exactly once on each way out, the end of input
        // included.
        EXPECT_EQ(console.keyRunsEnded(), 1) << "the console must go back to line input";
        EXPECT_EQ(console.output(), "[y/n]? ");
        EXPECT_EQ(remainingKeys(console), c.leftOver);
        EXPECT_EQ(console.errors(), "");
    }
}

TEST(AskYesNoTest, OnATerminalTheAnswerAsTypedAndALineEndFollow) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        FakeConsole console(c.keys, DialogueDevice{false, true});
        EXPECT_EQ(askYesNo(console), c.expected);
        // The answer is the last key read: the one before what is left over.
        const std::string typed = c.keys.substr(0, c.keys.size() - c.leftOver.size());
        // For "xqYES" typed is "xqY" and the echo is "Y" with a line end. At the end of input
        // there is no echo, and typed may be empty, so its last character is taken only in the
        // other branch.
        const std::string echo = c.expected == Answer::inputEnded ? "" : typed.substr(typed.size() - 1) + "\n";
        EXPECT_EQ(console.output(), "[y/n]? " + echo);
        EXPECT_EQ(remainingKeys(console), c.leftOver);
    }
}

TEST(AskYesNoTest, QuestionThatCannotBeShownAwaitsNoKey) {
    FakeConsole console("y");
    // Output fails as on a full disk, so the waiting y must stay unread; it would answer a
    // question that was not shown.
    console.failOutput(ENOSPC);
    EXPECT_EQ(askYesNo(console), Answer::outputFailed);
    EXPECT_EQ(remainingKeys(console), "y");
    // The return to line input is required on this path too.
    EXPECT_EQ(console.keyRunsEnded(), 1);
}

TEST_F(PreviewTest, ConfirmWritesPreviewQuestionAndPromptThenNothing) {
    label.groupName = "The Beatles";
    label.row(kSideA, 1) = "Something";
    label.row(kSideB, 1) = "Get Back";
    label.rowCount = 2;
    padSideAColumn(label);
    const std::string expected = "Group        : The Beatles\n" + kTitles + "Something" +
                                 std::string(28, ' ') + "Get Back\n" + kQuestionAndPrompt;
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        FakeConsole console(c.keys);
        EXPECT_EQ(previewAndConfirm(label, console), c.expected);
        EXPECT_EQ(console.output(), expected);
        EXPECT_EQ(remainingKeys(console), c.leftOver);
    }
}

TEST_F(PreviewTest, AFitLineStandsBetweenTheRowsAndTheQuestion) {
    label.row(kSideA, 1) = "Something";
    label.row(kSideB, 1) = "Get Back";
    label.rowCount = 2;
    padSideAColumn(label);
    const std::string rows = kTitles + "Something" + std::string(28, ' ') + "Get Back\n";
    // Passed in ready-made; the preview only sets a blank line above it, and the question brings
    // its own.
    const std::string fitLine = "Side A 3:02 of 30:00, 26:58 left   Side B 3:11 of 30:00, 26:49 left";

    FakeConsole console("y");
    EXPECT_EQ(previewAndConfirm(label, console, fitLine), Answer::yes);
    EXPECT_EQ(console.output(), rows + "\n" + fitLine + kQuestionAndPrompt);

    // Without one the preview is as it always was.
    FakeConsole plain("y");
    EXPECT_EQ(previewAndConfirm(label, plain, ""), Answer::yes);
    EXPECT_EQ(plain.output(), rows + kQuestionAndPrompt);
}

}  // namespace
