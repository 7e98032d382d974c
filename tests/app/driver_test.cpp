/*
 * Drives runCassfold from end to end with fakes: side files come from memory, keystrokes are
 * scripted, and the dialogue, error lines and printed bytes are captured for comparison. The label
 * tests go through the fixture's run, which makes a new console and printer for each call but
 * keeps one file source, so side files and their read counts carry over while captured output does
 * not. Several failing cases also check that nothing reached the printer. The last tests build
 * their own settings to ask for a card, which is delivered to a sink as tape text.
 */
#include "app/driver.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/failure.h"
#include "app/version.h"
#include "tape/tape_text.h"
#include "support/escp_bytes.h"
#include "support/fakes.h"
#include "support/sink_fakes.h"

namespace {

// Built from kVersion, so a new version number does not break the check of how the dialogue
// starts.
const std::string kBanner = std::string("cassfold program version ") + kVersion + "\n";

// Runs the driver on side files served from memory.
class DriverTest : public ::testing::Test {
protected:
    // Makes name a side file holding text; returns the name.
    std::string sideFile(const std::string& name, const std::string& text) {
        // Table tests add the same name again with other text for each case and count on the
        // latest text being served.
        files.add(name, text);
        return name;
    }

    // Runs the driver with keys as everything the user types, and a printer
    // that fails with printerError when that is not empty.
    int run(const std::vector<std::string>& sideFiles, bool answerYes, const std::string& keys = "",
            const std::string& printerError = "", const std::string& notice = "",
            Charset charset = Charset::automatic, DialogueDevice device = {}, const std::string& document = "") {
        // Each run replaces the console and the printer, so captured output starts empty. A test
        // must read or copy what it needs before its next run, because that destroys the earlier
        // objects.
        console = std::make_unique<FakeConsole>(keys, device);
        if (outputError != 0) console->failOutput(outputError);
        printer = std::make_unique<MemorySink>();
        if (!printerError.empty()) printer->failWith(printerError);
        if (destination) printer->identify(*destination);
        RunSettings settings;
        settings.sideFiles = sideFiles;
        settings.answerYes = answerYes;
        settings.charset = charset;
        // Without a document name the setting keeps its default instead of becoming an empty name.
        if (!document.empty()) settings.output.output = document;
        return runCassfold(settings, files, *console, *printer, notice);
    }

    // When set before run: the dialogue fails with this errno value.
    int outputError = 0;
    // When set before run: the printer's destination is this existing file.
    std::optional<FileIdentity> destination;
    // Lasts for the whole test: files, identities and read errors set here hold for each later
    // run.
    MemorySideFileSource files;
    std::unique_ptr<FakeConsole> console;
    std::unique_ptr<MemorySink> printer;
};

TEST_F(DriverTest, PrintsOnlyAfterYes) {
    struct Case {
        std::string keys;
        int status;
        bool printed;
    };
    // In "xY" the x is no answer, so the driver reads on and takes the capital Y as yes. Declining
    // with n is a success as well; what sets it apart is that the printer gets nothing and is
    // never finished.
    const std::vector<Case> cases = {{"y", kExitSuccess, true}, {"xY", kExitSuccess, true}, {"n", kExitSuccess, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::string a = sideFile("a.txt", "Side one\nTrack\n");
        const std::string b = sideFile("b.txt", "Side two\n");
        EXPECT_EQ(run({a, b}, false, c.keys), c.status);
        EXPECT_EQ(!printer->bytes().empty(), c.printed);
        EXPECT_EQ(printer->finished(), c.printed);
        EXPECT_EQ(console->errors(), "");
        const std::string out = console->output();
        // A backward search from position 0 can match only at the very start, so a result of 0
        // means the dialogue begins with the banner.
        EXPECT_EQ(out.rfind(kBanner, 0), 0u);
        const std::string question = "\n\n Is this ok? [y/n]? ";
        // The dialogue stops right after the question: the key that was typed does not appear
        // here, unlike on a terminal.
        EXPECT_EQ(out.substr(out.size() - question.size()), question);
    }
}

TEST_F(DriverTest, AnswerYesSkipsTheQuestion) {
    const std::string a = sideFile("a.txt", "Side one\nTrack\n");
    const std::string b = sideFile("b.txt", "Side two\n");
    EXPECT_EQ(run({a, b}, true), kExitSuccess);
    EXPECT_FALSE(printer->bytes().empty());
    const std::string out = console->output();
    EXPECT_EQ(out.find("Is this ok?"), std::string::npos);
    EXPECT_EQ(out.find("[y/n]"), std::string::npos);
    // The dialogue still closes with line feeds where the question would have stood.
    EXPECT_EQ(out.substr(out.size() - 3), "\n\n\n");
}

TEST_F(DriverTest, InputEndingAtTheQuestionIsAFailure) {
    const std::string a = sideFile("a.txt", "Side one\n");
    const std::string b = sideFile("b.txt", "Side two\n");
    // No keys are given, so the input ends while the driver waits for an answer. That counts
    // neither as yes nor as no: unlike n, which succeeds, it fails the run.
    EXPECT_EQ(run({a, b}, false), kExitFailure);
    EXPECT_TRUE(printer->bytes().empty());
    EXPECT_FALSE(printer->finished());
    EXPECT_EQ(console->errors(), "cassfold: no answer given: input ended\n");
}

TEST_F(DriverTest, InputEndingAtAFileNameIsAFailure) {
    const std::string a = sideFile("a.txt", "Side one\n");
    // With one side named, the driver asks for the second and finds no input. The message counts
    // sides from 1.
    EXPECT_EQ(run({a}, false), kExitFailure);
    EXPECT_EQ(console->errors(), "cassfold: no file name given for side 2: input ended\n");
    EXPECT_FALSE(printer->finished());
}

TEST_F(DriverTest, UndeliveredLabelIsAFailure) {
    const std::string a = sideFile("a.txt", "Side one\n");
    const std::string b = sideFile("b.txt", "Side two\n");
    // Answering yes in advance leads straight to delivery, where the printer's error shows. Its
    // text is passed on unchanged behind the program name.
    EXPECT_EQ(run({a, b}, true, "", "cannot open printer /dev/lp9: No such file or directory"), kExitFailure);
    EXPECT_EQ(console->errors(), "cassfold: cannot open printer /dev/lp9: No such file or directory\n");
}

TEST_F(DriverTest, TheJobIsNamedAfterSideAsTitle) {
    const std::string a = sideFile("a.txt", "Summer Mix\nTrack\n");
    const std::string b = sideFile("b.txt", "Winter Mix\n");
    EXPECT_EQ(run({a, b}, true), kExitSuccess);
    EXPECT_EQ(printer->jobTitle(), "Summer Mix");
}

TEST_F(DriverTest, ANoticeComesBeforeThePreviewOnly) {
    const std::string a = sideFile("a.txt", "Side one\n");
    const std::string b = sideFile("b.txt", "Side two\n");
    // The notice goes to the error stream, behind the program name, and does not change the
    // status.
    EXPECT_EQ(run({a, b}, false, "n", "", "no printer here"), kExitSuccess);
    EXPECT_EQ(console->errors(), "cassfold: no printer here\n");
    EXPECT_EQ(run({a, b}, false, "n"), kExitSuccess);
    // A copy, because the next run replaces the console this text comes from.
    const std::string dialogueWithoutNotice = console->output();
    EXPECT_EQ(run({a, b}, false, "n", "", "no printer here"), kExitSuccess);
    EXPECT_EQ(console->output(), dialogueWithoutNotice) << "the dialogue is the same with a notice";
    // A run that ends before the preview has nothing to warn about.
    EXPECT_EQ(run({a}, false, "", "", "no printer here"), kExitFailure);
    EXPECT_EQ(console->errors(), "cassfold: no file name given for side 2: input ended\n");
}

TEST_F(DriverTest, TitlesTooLongEndWithTheirMessageAndFailure) {
    // One character more than the 76 that fit when there is no group name.
    const std::string a = sideFile("a.txt", std::string(77, 'A') + "\n");
    const std::string b = sideFile("b.txt", "B\n");
    EXPECT_EQ(run({a, b}, true), kExitFailure);
    EXPECT_TRUE(printer->finished());
    // The printer has already received the reset, two line feeds and the kEighthInch sequence when
    // the run gives up, and it is finished all the same. No label text follows, so these are all
    // the bytes there are.
    EXPECT_EQ(printer->bytes(), expected::kReset + "\n\n" + expected::kEighthInch);
    const std::string out = console->output();
    const std::string message = "error - title lines too long. Please shorten them\n";
    EXPECT_EQ(out.substr(out.size() - message.size()), message);
    // The dialogue says only that the titles are too long; the measured length and the limit go to
    // the error stream.
    EXPECT_EQ(console->errors(), "cassfold: the longer title has 77 characters; 76 fit\n");
}

TEST_F(DriverTest, TooLongTitlesAreMeasuredBesideTheGroupName) {
    struct Case {
        std::string sideA;
        std::string sideB;
        std::string errors;
    };
    // A group name takes its length out of the 76 characters: with 20 G's, 76 - 20 = 56 remain, so
    // titles of 60 and 57 characters fail on either side although they would fit alone. With 80
    // G's the room is given as 0, not as -4, and a title of one character is reported in the
    // singular. The last case has no group, so the limit is 76 again and the message does not
    // mention one.
    const std::vector<Case> cases = {
        {"Short\n/group " + std::string(20, 'G') + "\n", std::string(60, 'B') + "\n",
         "cassfold: the longer title has 60 characters; 56 fit beside the group name\n"},
        {std::string(57, 'A') + "\n/group " + std::string(20, 'G') + "\n", "B\n",
         "cassfold: the longer title has 57 characters; 56 fit beside the group name\n"},
        {"A\n/group " + std::string(80, 'G') + "\n", "B\n",
         "cassfold: the longer title has 1 character; 0 fit beside the group name\n"},
        {"  Padded title  \n", std::string(80, 'B') + "\n", "cassfold: the longer title has 80 characters; 76 fit\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sideA + c.sideB);
        const std::string a = sideFile("a.txt", c.sideA);
        const std::string b = sideFile("b.txt", c.sideB);
        EXPECT_EQ(run({a, b}, true), kExitFailure);
        EXPECT_EQ(console->errors(), c.errors);
    }
}

TEST_F(DriverTest, WarnsOncePerFileAboutCharactersShownAsQuestionMarks) {
    const std::string japanese = sideFile("side-a.txt", "Title\nOne\nTwo\nCity 坂本 Blue 坂\n");
    const std::string single = sideFile("side-b.txt", "B\n\xc2\x85 \xe2\x82\xac\n");  // NEL, then the euro sign
    const std::string clean = sideFile("clean.txt", "Caf\xc3\xa9\n");
    struct WarningCase {
        const char* name;
        std::vector<std::string> sideFiles;
        DialogueDevice device;
        Charset charset;
        std::string errors;
    };
    const std::string first = "cassfold: side-a.txt: 3 characters cannot be printed, shown as '?' (first on line 4: ";
    // The count is 1 for the NEL alone; the euro sign on the same line is not shown as a question
    // mark.
    const std::string second = "cassfold: side-b.txt: 1 character cannot be printed, shown as '?' (first on line 2: ";
    // The first character concerned is written as itself where the console takes UTF-8 and as a
    // code point elsewhere. U+0085 is a control character with no shape to show, so it stays a
    // code point on both. With cp437 chosen the same side files give no warning at all.
    const std::vector<WarningCase> cases = {
        {"UTF-8 console", {japanese, single}, {true, false}, Charset::automatic, first + "坂)\n" + second + "U+0085)\n"},
        {"other console", {japanese, single}, {false, true}, Charset::automatic,
         first + "U+5742)\n" + second + "U+0085)\n"},
        {"nothing to warn about", {clean, clean}, {true, false}, Charset::automatic, ""},
        {"cp437 replaces nothing", {japanese, single}, {true, false}, Charset::cp437, ""},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaced characters are a warning, not a failure: the run succeeds and the label is
        // still printed.
        EXPECT_EQ(run(c.sideFiles, true, "", "", "", c.charset, c.device), kExitSuccess);
        EXPECT_EQ(console->errors(), c.errors);
        EXPECT_FALSE(printer->bytes().empty());
    }
}

TEST_F(DriverTest, ReadErrorStopsBeforeThePreview) {
    sideFile("a.txt", "Side one\nTrack\n");
    sideFile("b.txt", "Side two\n");
    // Set once, this holds for both runs below. Side A can be read, so the run fails only at its
    // second file.
    files.failAfterBytes("b.txt", EIO);
    for (const bool answerYes : {false, true}) {
        // The key y is there in both runs, so the one that would ask has its answer ready and the
        // failure can come only from the read error.
        EXPECT_EQ(run({"a.txt", "b.txt"}, answerYes, "y"), kExitFailure);
        EXPECT_EQ(console->errors(), "cassfold: b.txt: read error: Input/output error\n");
        EXPECT_EQ(console->output().find("Side A Title"), std::string::npos);
        EXPECT_TRUE(printer->bytes().empty());
        EXPECT_FALSE(printer->finished());
    }
}

TEST_F(DriverTest, DestinationThatIsASideFileIsRefused) {
    sideFile("a.txt", "Side one\n");
    sideFile("b.txt", "Side two\n");
    sideFile("anonymous.txt", "Side three\n");
    // a.txt and b.txt get an identity of two numbers; anonymous.txt is left without one.
    files.identify("a.txt", {1, 10});
    files.identify("b.txt", {1, 11});
    struct Case {
        std::vector<std::string> sides;
        FileIdentity destination;
        std::string error;  // empty: printed
    };
    // Both numbers must agree before a run is refused: {2, 11} and {1, 12} each share one number
    // with b.txt's {1, 11} and are printed. A side without an identity matches no destination, not
    // even {0, 0}, and does not keep the other side from being checked.
    const std::vector<Case> cases = {
        {{"a.txt", "b.txt"}, {1, 10}, "cassfold: will not print over side file a.txt\n"},
        {{"a.txt", "b.txt"}, {1, 11}, "cassfold: will not print over side file b.txt\n"},
        {{"a.txt", "b.txt"}, {2, 11}, ""},
        {{"a.txt", "b.txt"}, {1, 12}, ""},
        {{"anonymous.txt", "b.txt"}, {1, 11}, "cassfold: will not print over side file b.txt\n"},
        {{"anonymous.txt", "anonymous.txt"}, {0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sides[0] + " " + c.sides[1] + " to " + std::to_string(c.destination.inode));
        // The fixture keeps this value between runs, so each case has to set it anew.
        destination = c.destination;
        EXPECT_EQ(run(c.sides, true), c.error.empty() ? kExitSuccess : kExitFailure);
        EXPECT_EQ(console->errors(), c.error);
        EXPECT_EQ(printer->bytes().empty(), !c.error.empty());
        if (!c.error.empty()) {
            // The refusal comes before the preview, so its first title line must not appear.
            EXPECT_EQ(console->output().find("Side A Title"), std::string::npos);
        }
    }
}

TEST_F(DriverTest, DialogueThatCannotBeWrittenPrintsNothing) {
    sideFile("a.txt", "Side one\n");
    sideFile("b.txt", "Side two\n");
    // Each console that run makes from here on fails to write, including the one for the last run
    // of this test.
    outputError = ENOSPC;
    for (const bool answerYes : {false, true}) {
        // It makes no difference whether yes comes from the setting or from the key: once the
        // dialogue cannot be written, nothing goes to the printer.
        EXPECT_EQ(run({"a.txt", "b.txt"}, answerYes, "y"), kExitFailure);
        EXPECT_EQ(console->errors(), "cassfold: write error: No space left on device\n");
        EXPECT_TRUE(printer->bytes().empty());
        EXPECT_FALSE(printer->finished());
    }
    // Declining prints nothing anyway, but a dialogue nobody saw still fails the run.
    EXPECT_EQ(run({"a.txt", "b.txt"}, false, "n"), kExitFailure);
}

// After the label went out, a terminal is told where its document is; a pipe's dialogue stays as it was.
TEST_F(DriverTest, OnATerminalSaysWhereTheDocumentWent) {
    const std::string a = sideFile("a.txt", "Side one\nTrack\n");
    const std::string b = sideFile("b.txt", "Side two\n");
    struct Case {
        const char* name;
        bool terminal;
        std::string document;
        std::string keys;
        std::string printerError;
        std::string lastLine;  // the dialogue's end
    };
    // On a terminal the answer appears behind the question with a line feed, while the pipe's
    // dialogue ends at the question. The line about the document needs a terminal, a yes, a named
    // document and a delivery that worked; each of the last four cases lacks one of these. The
    // escape byte in the second name comes out as the four characters \033, so it cannot act on
    // the terminal.
    const std::vector<Case> cases = {
        {"terminal, printed", true, "label.pdf", "y", "", "[y/n]? y\nLabel written to label.pdf\n"},
        {"a name shown safely", true, "tape\033[2J.pdf", "y", "", "Label written to tape\\033[2J.pdf\n"},
        {"pipe", false, "label.pdf", "y", "", "[y/n]? "},
        {"terminal, declined", true, "label.pdf", "n", "", "[y/n]? n\n"},
        {"terminal, no document", true, "", "y", "", "[y/n]? y\n"},
        {"terminal, delivery failed", true, "label.pdf", "y", "disk full", "[y/n]? y\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run({a, b}, false, c.keys, c.printerError, "", Charset::automatic, {false, c.terminal}, c.document);
        const std::string out = console->output();
        // Stops at a dialogue that is too short. Otherwise the unsigned subtraction below would
        // wrap around and substr would throw instead of showing a plain mismatch.
        ASSERT_GE(out.size(), c.lastLine.size());
        EXPECT_EQ(out.substr(out.size() - c.lastLine.size()), c.lastLine);
    }
}

}  // namespace

namespace {

// With a card asked for, the dialogue is the label's and on yes the card
// port gets the tape as tape text, from the one reading of the side files
// that made the preview: every track, times apart, in UTF-8; no printer bytes.
// The card's preview, byte for byte: what the card draws, every line, times
// flush right and totals below, the fit line for --tape; UTF-8 only where
// the console takes it.
TEST_F(DriverTest, TheCardsPreviewIsWhatTheCardDraws) {
    // Two tracks with times and one without: 4:42 + 3:35 = 8:17, and the missing time makes the
    // total read "at least".
    const std::string a = sideFile("a.txt", "Summer Mix\n/group Les \xc3\x89quipes\nCoastline 4:42\n"
                                            "\xe5\xa4\x8f\xe3\x81\xae\xe5\xa4\x9c 3:35\nNo Time\n");
    // The empty line at the end is not a track and leaves no line in the preview.
    const std::string b = sideFile("b.txt", "Winter Mix\nCaf\xc3\xa9\n\n");
    struct Case {
        const char* what;
        bool utf8;
        std::optional<TapeLength> tape;
        std::string preview;
    };
    // This stretch holds only ASCII, so it is the same on both consoles.
    const std::string sides = "Side B Title : Winter Mix\n\nSide A\n";
    // Lines with a time are 40 columns wide. In UTF-8 the three Japanese characters take two
    // columns each, which leaves 40 - 6 - 4 = 30 spaces before 3:35; as three question marks they
    // leave 33. A C10 has 5:00 on each side, so 8:17 is at least 3:17 over. Without a tape length
    // there is no fit line.
    const Case cases[] = {
        {"UTF-8", true, std::nullopt,
         "Group        : Les \xc3\x89quipes\nSide A Title : Summer Mix\n" + sides +
             "Coastline                           4:42\n"
             "\xe5\xa4\x8f\xe3\x81\xae\xe5\xa4\x9c                              3:35\n"
             "No Time\n"
             "Total                      at least 8:17\n\nSide B\nCaf\xc3\xa9\n"},
        {"not UTF-8", false, parseTapeLength("C10"),
         "Group        : Les ?quipes\nSide A Title : Summer Mix\n" + sides +
             "Coastline                           4:42\n"
             "???                                 3:35\n"
             "No Time\n"
             "Total                      at least 8:17\n\nSide B\nCaf?\n"
             "\nSide A at least 8:17 of 5:00, at least 3:17 over, 1 track without a time   Side B without times"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunSettings settings;
        settings.sideFiles = {a, b};
        settings.card.wanted = true;
        settings.tape = c.tape;
        // Answering n still shows the whole preview, but no card is delivered.
        console = std::make_unique<FakeConsole>("n", DialogueDevice{c.utf8, false});
        MemorySink cards;
        ASSERT_EQ(runCassfold(settings, files, *console, cards), kExitSuccess) << console->errors();
        const std::string& out = console->output();
        // The first empty line closes the part about file names, so the preview starts behind it.
        // Later empty lines belong to the preview itself.
        const std::size_t start = out.find("\n\n") + 2;
        EXPECT_EQ(out.substr(start), c.preview + "\n\n Is this ok? [y/n]? ");
        EXPECT_FALSE(cards.finished());
    }
}

TEST_F(DriverTest, ACardFollowsTheLabelsDialogue) {
    std::string sideA = "Summer Mix\n/group Les Équipes\n";
    // 45 tracks are too many for the label's 40 lines, while the card must hold them all. The last
    // digit of the time follows the track number, so track 44 has 3:04.
    for (int i = 0; i < 45; ++i) sideA += "Track " + std::to_string(i) + " 3:0" + std::to_string(i % 10) + "\n";
    const std::string a = sideFile("a.txt", sideA);
    const std::string b = sideFile("b.txt", "Winter Mix\nCafé\n");
    // The label is run first on the same side files to have something to compare the card with.
    // Its dialogue and errors are copied before the console is replaced.
    ASSERT_EQ(run({a, b}, false, "y"), kExitSuccess);
    const std::string labelDialogue = console->output();
    const std::string labelErrors = console->errors();

    RunSettings settings;
    settings.sideFiles = {a, b};
    settings.card.wanted = true;
    console = std::make_unique<FakeConsole>("y");
    MemorySink cards;
    // The file source goes on counting over both runs, so the card's share is measured as a
    // difference from these values.
    const std::size_t openedBefore = files.opened().size();
    const std::size_t readBefore[] = {files.bytesRead(a), files.bytesRead(b)};
    ASSERT_EQ(runCassfold(settings, files, *console, cards), kExitSuccess) << console->errors();
    // The names are asked for as for the label; the preview is the card's, every track in it.
    EXPECT_NE(labelDialogue.find("Exceeded 40 lines on one side."), std::string::npos) << labelDialogue;
    // Both names come from the settings, yet the dialogue still shows each prompt with its name
    // behind it.
    const std::string names = std::string("cassfold program version ") + kVersion + "\nEnter filename for side 1:" + a +
                              "\nEnter filename for side 2:" + b + "\n\n";
    EXPECT_EQ(console->output().substr(0, names.size()), names);
    // Of the 40 columns "Track 44" takes 8 and the time 4, which leaves 28 spaces between them.
    EXPECT_NE(console->output().find("\nTrack 44" + std::string(40 - 8 - 4, ' ') + "3:04\n"), std::string::npos)
        << console->output();
    EXPECT_EQ(console->output().find("Exceeded"), std::string::npos) << "the label's row limit is the label's";
    EXPECT_TRUE(console->output().ends_with("\n\n Is this ok? [y/n]? ")) << console->output();
    // Each side file is opened once and read once, for the label and the card alike.
    EXPECT_EQ(files.opened().size() - openedBefore, 2u);
    // The difference is exactly the length of the file; reading it again for the card would double
    // it.
    EXPECT_EQ(files.bytesRead(a) - readBefore[0], sideA.size());
    EXPECT_EQ(files.bytesRead(b) - readBefore[1], std::string("Winter Mix\nCafé\n").size());
    // The label leaves tracks out and shows 'É' as it can; the card does neither.
    EXPECT_NE(labelErrors.find("left out"), std::string::npos) << labelErrors;
    EXPECT_EQ(console->errors(), "");
    EXPECT_TRUE(cards.delivered());
    EXPECT_EQ(cards.jobTitle(), "Summer Mix");
    // The delivered bytes are read back as tape text, so the checks below compare contents and do
    // not depend on the exact layout.
    const document::TapeTextReading reading = document::readTapeText(cards.bytes());
    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.tapes.size(), 1u);
    const document::Tape& tape = reading.tapes[0];
    // The tape is named after side A's file.
    EXPECT_EQ(tape.name, "a.txt");
    EXPECT_EQ(tape.group, "Les Équipes");
    EXPECT_EQ(tape.sides[0].title, "Summer Mix");
    ASSERT_EQ(tape.sides[0].tracks.size(), 45u);
    EXPECT_EQ(tape.sides[0].tracks[44].text, "Track 44");
    // 3:04 is 3 * 60 + 4 = 184 seconds. The time has been taken off the text, which is "Track 44"
    // alone.
    EXPECT_EQ(tape.sides[0].tracks[44].seconds, 184);
    EXPECT_EQ(tape.sides[1].title, "Winter Mix");
    ASSERT_EQ(tape.sides[1].tracks.size(), 1u);
    EXPECT_EQ(tape.sides[1].tracks[0].text, "Café");
}

// No means no card, and a card that cannot be delivered fails the run after the dialogue.
TEST_F(DriverTest, ACardOnlyAfterYesAndDelivered) {
    const std::string a = sideFile("a.txt", "Summer Mix\nTrack\n");
    const std::string b = sideFile("b.txt", "Winter Mix\n");
    // The same settings serve both runs; only the key and the sink change.
    RunSettings settings;
    settings.sideFiles = {a, b};
    settings.card.wanted = true;
    console = std::make_unique<FakeConsole>("n");
    MemorySink declined;
    EXPECT_EQ(runCassfold(settings, files, *console, declined), kExitSuccess);
    EXPECT_TRUE(declined.bytes().empty());
    EXPECT_FALSE(declined.finished());

    console = std::make_unique<FakeConsole>("y");
    MemorySink failing;
    failing.failWith("cannot create card.pdf: Permission denied");
    EXPECT_EQ(runCassfold(settings, files, *console, failing), kExitFailure);
    EXPECT_EQ(console->errors(), "cassfold: cannot create card.pdf: Permission denied\n");
}

}  // namespace
