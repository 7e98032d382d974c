/*
 * Runs selectSideFiles on files held in memory and a console with prepared input, then checks the
 * dialogue, the outcome, the label and the reports on the files read. The fixture supplies the
 * files and one label, which is filled by each selection, so a test that selects repeatedly resets
 * the label in between. Command-line names are tried first, one for each side, and typed lines
 * replace those that are absent or cannot be opened. The later tests cover charsets, read errors,
 * file identities, control characters in names and the callback for failed names.
 */
#include "label/side_file_selection.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace {

// The side files every case can name, served from memory; "folder" is a name
// the source refuses, as the file system refuses a directory.
class SideFileSelectionTest : public ::testing::Test {
protected:
    // b.txt ends its lines with CR LF, yet the tests expect its title and track without the CR.
    // both.txt has no final line feed and holds both sides, parted by /sideb.
    void SetUp() override {
        files.add("a.txt", "Side A title\nA1\n");
        files.add("b.txt", "Side B title\r\nB1\r\n");
        files.add("both.txt", "Both A\nA1\n/sideb\nBoth B\nB1");
        files.add("name with spaces.txt", "Spaced title");
        // A title and 45 tracks pass the limit of 40 lines on one side before /sideb is reached.
        // The switch is then among the ignored lines: "Never" must not become a title, and side B
        // still has to be asked for.
        std::string overfull = "Overfull\n";
        for (int k = 1; k <= 45; ++k) overfull += "Track " + std::to_string(k) + "\n";
        files.add("overfull.txt", overfull + "/sideb\nNever\n");
        files.refuse("folder", "Is a directory");
    }

    MemorySideFileSource files;
    Label label;
};

// One dialogue from start to end. The defaults describe a selection in which both sides were read,
// so the cases where the input ends early set the outcome and the side, and leave out the titles
// that were never read.
struct SelectionCase {
    const char* name;
    std::vector<std::string> args;  // after the program name
    std::string typed;              // the console input
    std::string output;             // everything written to the console
    SelectionOutcome result = SelectionOutcome::allSidesRead;
    // The side, 1 or 2, whose prompt met the end of the input; 0 when both sides were read.
    int sideWithoutName = 0;
    std::string titleA = "";
    std::string titleB = "";
};

// Follows each name that cannot be opened, whether it came from the arguments or was typed; the
// prompt for the same side then comes again.
constexpr const char* kFailure = "Unable to open file. Try again\n";

TEST_F(SideFileSelectionTest, AsksForEachSideAndReadsTheFiles) {
    const std::string p1 = "Enter filename for side 1:";
    const std::string p2 = "Enter filename for side 2:";
    // An argument belongs to its side and is tried once. With {"missing.txt", "b.txt"} and "a.txt"
    // typed, argument 1 fails, side 1 is asked for again and takes the typed name, and side 2
    // still takes argument 2. Arguments are written after the prompt with a line feed, while typed
    // names are not, so two typed names give just p1 + p2. One more line feed closes a completed
    // dialogue; it is absent when the input ended.
    const std::vector<SelectionCase> cases = {
        {"two openable arguments", {"a.txt", "b.txt"}, "", p1 + "a.txt\n" + p2 + "b.txt\n\n", SelectionOutcome::allSidesRead, 0,
         "Side A title", "Side B title"},
        {"further arguments are ignored", {"a.txt", "b.txt", "both.txt"}, "",
         p1 + "a.txt\n" + p2 + "b.txt\n\n", SelectionOutcome::allSidesRead, 0, "Side A title", "Side B title"},
        {"no arguments: both names typed, not echoed", {}, "a.txt\nb.txt\n", p1 + p2 + "\n", SelectionOutcome::allSidesRead, 0,
         "Side A title", "Side B title"},
        {"one argument: side B typed", {"a.txt"}, "b.txt\n", p1 + "a.txt\n" + p2 + "\n", SelectionOutcome::allSidesRead, 0,
         "Side A title", "Side B title"},
        {"unopenable first argument, then argument 2 is still used", {"missing.txt", "b.txt"}, "a.txt\n",
         p1 + "missing.txt\n" + kFailure + p1 + p2 + "b.txt\n\n", SelectionOutcome::allSidesRead, 0, "Side A title", "Side B title"},
        {"unopenable second argument", {"a.txt", "missing.txt"}, "b.txt\n",
         p1 + "a.txt\n" + p2 + "missing.txt\n" + kFailure + p2 + "\n", SelectionOutcome::allSidesRead, 0, "Side A title",
         "Side B title"},
        {"an empty typed line is an unopenable name", {}, "\na.txt\nb.txt\n", p1 + kFailure + p1 + p2 + "\n",
         SelectionOutcome::allSidesRead, 0, "Side A title", "Side B title"},
        {"typed names keep on failing until one opens", {}, "missing\nmissing\na.txt\nb.txt\n",
         p1 + kFailure + p1 + kFailure + p1 + p2 + "\n", SelectionOutcome::allSidesRead, 0, "Side A title", "Side B title"},
        {"a side-A file that switches to side B: no second prompt", {"both.txt", "b.txt"}, "",
         p1 + "both.txt\n\n", SelectionOutcome::allSidesRead, 0, "Both A", "Both B"},
        {"the same file for both sides", {"a.txt", "a.txt"}, "", p1 + "a.txt\n" + p2 + "a.txt\n\n",
         SelectionOutcome::allSidesRead, 0, "Side A title", "Side A title"},
        {"a refused name as an argument", {"folder", "b.txt"}, "a.txt\n",
         p1 + "folder\n" + kFailure + p1 + p2 + "b.txt\n\n", SelectionOutcome::allSidesRead, 0, "Side A title", "Side B title"},
        {"a refused name typed", {}, "folder\na.txt\nb.txt\n", p1 + kFailure + p1 + p2 + "\n", SelectionOutcome::allSidesRead, 0,
         "Side A title", "Side B title"},
        {"a typed name keeps its spaces", {}, "name with spaces.txt\nb.txt\n", p1 + p2 + "\n", SelectionOutcome::allSidesRead, 0,
         "Spaced title", "Side B title"},
        {"a last typed name without a newline is tried", {"a.txt"}, "b.txt", p1 + "a.txt\n" + p2 + "\n",
         SelectionOutcome::allSidesRead, 0, "Side A title", "Side B title"},
        {"an overfull side-A file reports and side B is asked for", {"overfull.txt", "b.txt"}, "",
         p1 + "overfull.txt\nExceeded 40 lines on one side. Excess lines ignored.\n" + p2 + "b.txt\n\n",
         SelectionOutcome::allSidesRead, 0, "Overfull", "Side B title"},
        {"input ended at the side-1 prompt", {}, "", p1, SelectionOutcome::inputEnded, 1},
        {"input ended at the side-2 prompt", {"a.txt"}, "", p1 + "a.txt\n" + p2, SelectionOutcome::inputEnded, 2, "Side A title"},
        {"input ended after a failed typed name", {}, "missing\n", p1 + kFailure + p1, SelectionOutcome::inputEnded, 1},
        {"input ended after a last unopenable name without a newline", {"a.txt"}, "missing",
         p1 + "a.txt\n" + p2 + kFailure + p2, SelectionOutcome::inputEnded, 2, "Side A title"},
        {"input ended after a failed argument", {"missing.txt"}, "", p1 + "missing.txt\n" + kFailure + p1, SelectionOutcome::inputEnded, 1},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh label the titles of the case before would remain, and the cases that
        // expect an empty title would fail.
        label = Label();
        FakeConsole console(c.typed);

        const SideSelection selection = selectSideFiles(c.args, Charset::automatic, files, label, console);
        EXPECT_EQ(selection.outcome, c.result);
        EXPECT_EQ(selection.sideWithoutName, c.sideWithoutName);
        EXPECT_EQ(console.output(), c.output);
        // The failure message is part of the dialogue, so even the cases with unopenable names
        // leave the error stream empty.
        EXPECT_EQ(console.errors(), "");
        // Row 0 of a side holds its title; the tracks start at row 1.
        EXPECT_EQ(label.row(kSideA, 0).chars(), c.titleA);
        EXPECT_EQ(label.row(kSideB, 0).chars(), c.titleB);
    }
}

TEST_F(SideFileSelectionTest, ReadsTheWholeOfEachFile) {
    const std::vector<std::string> names{"a.txt", "b.txt"};
    FakeConsole console;
    ASSERT_EQ(selectSideFiles(names, Charset::automatic, files, label, console).outcome, SelectionOutcome::allSidesRead);
    // The names were opened in side order, and each just once.
    EXPECT_EQ(files.opened(), names);
    EXPECT_EQ(label.row(kSideA, 1).chars(), std::string("A1"));
    EXPECT_EQ(label.row(kSideB, 1).chars(), std::string("B1"));
    // Both files end with a newline, so each leaves an empty row 2.
    EXPECT_EQ(label.rowCount, 4);
}

TEST_F(SideFileSelectionTest, ReadsWithTheCharsetAndReportsEveryFile) {
    files.add("japanese.txt", "Title\nOne 坂\n坂\n");
    // In UTF-8 the last letter is the two bytes c3 a9. Automatic reading turns them into the
    // single byte 82, the code page 437 form of the letter; reading as cp437 keeps them as two
    // separate characters.
    files.add("cafe.txt", "Caf\xc3\xa9\n");
    struct ReportCase {
        const char* name;
        std::vector<std::string> args;
        std::string typed;
        Charset charset;
        std::string titleA;
        std::vector<std::pair<std::string, int>> reports;  // name and unprintable count, in order
        // Stays 0 where no character is unprintable; the loop below does not compare it then.
        int firstLine = 0;
    };
    // Only files that were read get a report. The argument "missing" leaves none, and in the last
    // case japanese.txt keeps its report although the input ends at the prompt for side 2.
    const std::vector<ReportCase> cases = {
        {"automatic reading takes UTF-8", {"cafe.txt", "japanese.txt"}, "", Charset::automatic, "Caf\x82",
         {{"cafe.txt", 0}, {"japanese.txt", 2}}, 2},
        {"the charset given is used", {"cafe.txt", "a.txt"}, "", Charset::cp437, "Caf\xc3\xa9",
         {{"cafe.txt", 0}, {"a.txt", 0}}},
        {"typed names are reported as typed", {"missing"}, "japanese.txt\nb.txt\n", Charset::automatic, "Title",
         {{"japanese.txt", 2}, {"b.txt", 0}}, 2},
        {"one file for both sides is one report", {"both.txt"}, "", Charset::automatic, "Both A", {{"both.txt", 0}}},
        {"files read before the input ended are reported", {"japanese.txt"}, "", Charset::automatic, "Title",
         {{"japanese.txt", 2}}, 2},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        label = Label();
        FakeConsole console(c.typed);
        const SideSelection selection = selectSideFiles(c.args, c.charset, files, label, console);
        EXPECT_EQ(label.row(kSideA, 0).chars(), c.titleA);
        // The loop indexes both lists by the same i, so a different size has to end the test here.
        ASSERT_EQ(selection.files.size(), c.reports.size());
        for (std::size_t i = 0; i < c.reports.size(); ++i) {
            const SideFileReport& report = selection.files[i];
            EXPECT_EQ(report.name, c.reports[i].first);
            EXPECT_EQ(report.unprintable.count, c.reports[i].second);
            if (report.unprintable.count > 0) {
                EXPECT_EQ(report.unprintable.first, U'坂');
                EXPECT_EQ(report.unprintable.firstLine, c.firstLine);
            }
        }
    }
}

// A name that cannot be opened leads to a new prompt, but an error while reading an opened file
// ends the selection, with the name and the system's text for the error in the result.
TEST_F(SideFileSelectionTest, ReadErrorStopsWithTheFileAndTheReason) {
    files.add("bad.txt", "Bad title\nB1\n", 3);
    files.failAfterBytes("bad.txt", EIO);
    const std::string p1 = "Enter filename for side 1:";
    const std::string p2 = "Enter filename for side 2:";
    // Each case pairs the arguments with the whole dialogue. The file fails once as side 1 and
    // once as side 2; neither dialogue has the failure message or the closing empty line.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"bad.txt", "b.txt"}, p1 + "bad.txt\n"},
        {{"a.txt", "bad.txt"}, p1 + "a.txt\n" + p2 + "bad.txt\n"},
    };
    for (const auto& [names, output] : cases) {
        SCOPED_TRACE(names[0]);
        label = Label();
        FakeConsole console;
        const SideSelection selection = selectSideFiles(names, Charset::automatic, files, label, console);
        EXPECT_EQ(selection.outcome, SelectionOutcome::readError);
        EXPECT_EQ(selection.unreadableName, "bad.txt");
        EXPECT_EQ(selection.readError, std::strerror(EIO));
        // Nothing is asked for after the failure.
        EXPECT_EQ(console.output(), output);
        // With bad.txt as side 1, this also shows that b.txt was not opened afterwards.
        EXPECT_EQ(files.opened().back(), "bad.txt");
    }
}

TEST_F(SideFileSelectionTest, TellsWhichFilesWereRead) {
    // Only these two files are given an identity. b.txt has none, so its report must hold nullopt
    // and not some default pair.
    files.identify("a.txt", {7, 70});
    files.identify("both.txt", {7, 71});
    FakeConsole console;
    const SideSelection selection = selectSideFiles(std::vector<std::string>{"a.txt", "b.txt"}, Charset::automatic, files, label, console);
    ASSERT_EQ(selection.files.size(), 2u);
    EXPECT_EQ(selection.files[0].name, "a.txt");
    EXPECT_EQ(selection.files[0].identity, (FileIdentity{7, 70}));
    EXPECT_EQ(selection.files[1].name, "b.txt");
    EXPECT_EQ(selection.files[1].identity, std::nullopt);

    // A file that switches to side B is read once for both sides.
    label = Label();
    // both.txt fills both sides, so the second argument is not used and gets no report.
    const SideSelection both = selectSideFiles(std::vector<std::string>{"both.txt", "b.txt"}, Charset::automatic, files, label,
                                                   console);
    ASSERT_EQ(both.files.size(), 1u);
    EXPECT_EQ(both.files[0].identity, (FileIdentity{7, 71}));

    label = Label();
    // The names are typed with b.txt first, so the order of the reports must follow the order of
    // reading, not the order in which the fixture added the files.
    FakeConsole typing("missing\nb.txt\na.txt\n");
    const SideSelection typed = selectSideFiles({}, Charset::automatic, files, label, typing);
    // Names that could not be opened were not read.
    ASSERT_EQ(typed.files.size(), 2u);
    EXPECT_EQ(typed.files[0].name, "b.txt");
    EXPECT_EQ(typed.files[1].name, "a.txt");
}

TEST_F(SideFileSelectionTest, NamesFromTheCommandLineShowSafelyOnATerminal) {
    // ESC ] 0 ; text BEL is the sequence by which many terminals set their window title. Written
    // as it is, this file name would act on the terminal and not be shown.
    const std::string name = "tape-\033]0;pwned\007.txt";
    files.add(name, "Odd\n");
    for (const bool terminal : {false, true}) {
        SCOPED_TRACE(terminal ? "on a terminal" : "into a pipe");
        label = Label();
        // The second flag says whether the output is a terminal, and it alone decides how the name
        // is written.
        FakeConsole console("", DialogueDevice{false, terminal});
        selectSideFiles(std::vector<std::string>{name, "b.txt"}, Charset::automatic, files, label, console);
        // On a terminal each control character becomes a backslash and three octal digits: ESC is
        // shown as \033 and BEL as \007. A pipe gets the name byte for byte. In both cases the
        // file is opened by its real name, as the title check below confirms.
        const std::string shown = terminal ? "tape-\\033]0;pwned\\007.txt" : name;
        EXPECT_EQ(console.output(), "Enter filename for side 1:" + shown + "\nEnter filename for side 2:b.txt\n\n");
        EXPECT_EQ(label.row(kSideA, 0).chars(), std::string("Odd"));
    }
}

// Each failed name is told, with its reason, once the dialogue has said so.
TEST_F(SideFileSelectionTest, ToldOfEveryNameThatFailed) {
    // The argument and the first two typed lines fail, the second of them being an empty name. All
    // three failures belong to side 1, which then takes a.txt, and side 2 takes b.txt.
    FakeConsole console("folder\n\na.txt\nb.txt\n");
    std::vector<std::pair<std::string, std::string>> told;
    std::vector<std::size_t> toldAfter;  // how much dialogue had been written by then
    const auto report = [&](const std::string& name, const std::string& reason) {
        told.emplace_back(name, reason);
        // The length of the output at the moment of the call lets the checks below cut the
        // dialogue into the part written before each report.
        toldAfter.push_back(console.output().size());
    };
    const std::vector<std::string> names = {"missing.txt"};
    EXPECT_EQ(selectSideFiles(names, Charset::automatic, files, label, console, report).outcome,
              SelectionOutcome::allSidesRead);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"missing.txt", "No such file or directory"}, {"folder", "Is a directory"}, {"", "No such file or directory"}};
    EXPECT_EQ(told, expected);
    const std::string p1 = "Enter filename for side 1:";
    // The slices below use three positions, so the test cannot go on with fewer.
    ASSERT_EQ(toldAfter.size(), 3u);
    EXPECT_EQ(console.output().substr(0, toldAfter[0]), p1 + "missing.txt\n" + kFailure);
    // Between two reports there is exactly one prompt and one failure message. The name is not in
    // it, since typed names are not echoed.
    EXPECT_EQ(console.output().substr(toldAfter[0], toldAfter[1] - toldAfter[0]), p1 + kFailure);
    EXPECT_EQ(console.output().substr(toldAfter[1], toldAfter[2] - toldAfter[1]), p1 + kFailure);
}

}  // namespace
