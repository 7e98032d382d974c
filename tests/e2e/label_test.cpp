// Whole runs of the program: the console transcript and the printer bytes of
// each, compared exactly.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/version.h"
#include "e2e/program_run.h"
#include "support/escp_bytes.h"
#include "support/full_device.h"

namespace {

using namespace expected;

const std::string kHeader = "\n\n\n       Side A                  Side B\n";
const std::string kRule = "---------------------  -----------------------\n";

const std::string kBanner = std::string("cassfold program version ") + kVersion + "\n";
const std::string kQuestion = "\n\n Is this ok? [y/n]? ";

std::string spaces(std::size_t n) { return std::string(n, ' '); }

// A side-A row as the label shows it: filled to 37 columns, at least one space added.
std::string padded(const std::string& row) { return row + spaces(row.size() < 37 ? 37 - row.size() : 1); }

// The two-column rows 1 .. lines of a label, as the preview shows them.
std::string previewRows(const std::vector<std::string>& a, const std::vector<std::string>& b, std::size_t lines) {
    // Row 0 is the title, which the title lines show, so counting starts at 1. A row missing from
    // side A still becomes 37 spaces, which keeps side B in its column.
    std::string text;
    for (std::size_t i = 1; i <= lines; ++i) {
        text += padded(i < a.size() ? a[i] : "") + (i < b.size() ? b[i] : "") + "\n";
    }
    return text;
}

// A whole printed label around its title block, with `lines` body lines.
std::string label(const std::string& titleBlock, const std::vector<std::string>& a, const std::vector<std::string>& b,
                  std::size_t lines) {
    // The single space is the first line's left margin, and each "\n " carries the margin of the
    // next line. The last body line therefore leaves one extra space just before kReset.
    std::string body = " ";
    for (std::size_t i = 1; i <= lines; ++i) {
        body += padded(i < a.size() ? a[i] : "") + (i < b.size() ? b[i] : "") + "\n ";
    }
    return kReset + "\n\n" + kEighthInch + titleBlock + kElite + kCancelCondensed + kHeader + kRule + kCondensed +
           body + kReset;
}

std::string prompts(const std::string& a, const std::string& b) {
    return "Enter filename for side 1:" + a + "\nEnter filename for side 2:" + b + "\n\n";
}

class LabelTest : public ScratchTest {
protected:
    // Checks that the printer file holds exactly bytes.
    void expectPrinted(const std::string& bytes) {
        // readFile gives the same empty text for a missing file as for an empty one, so presence
        // is checked separately.
        bool exists = false;
        const std::string printed = readFile(path("label.prn"), &exists);
        EXPECT_TRUE(exists);
        EXPECT_EQ(printed, bytes);
    }
    void expectNothingPrinted() {
        bool exists = true;
        readFile(path("label.prn"), &exists);
        EXPECT_FALSE(exists) << "the printer destination was created";
    }
};

// Row 0 is the title, and the /group line takes no row. The last, empty entry stands for what
// follows the file's final newline.
const std::vector<std::string> kGroupSideA = {"Road Songs", "Alpha", "Beta", ""};
const std::vector<std::string> kGroupSideB = {"Night Songs", "Gamma", ""};

TEST_F(LabelTest, FullLabelWithGroup) {
    file("a.txt", "Road Songs\n/group The Band\nAlpha\nBeta\n");
    file("b.txt", "Night Songs\nGamma\n");
    const ProgramResult result = run({"-P", "label.prn", "a.txt", "b.txt"}, "y");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // Four preview rows: Alpha beside Gamma, Beta alone, the empty row after side A's final
    // newline, and one more past the end of both lists.
    EXPECT_EQ(result.out, kBanner + prompts("a.txt", "b.txt") + "Group        : The Band\n" +
                              "Side A Title : Road Songs\nSide B Title : Night Songs\n\n" +
                              previewRows(kGroupSideA, kGroupSideB, 4) + kQuestion);
    // Group of 8 and a longest title of 11 need 19 columns: elite, 45 wide, both titles right-aligned.
    const std::string titleBlock = kElite + spaces(35) + "Road Songs" + "\n" + kDoubleHeightOn + "The Band" +
                                   kDoubleHeightOff + spaces(26) + "Night Songs";
    // Both title lines fill the 45 columns: 35 + 10 for Road Songs, and 8 + 26 + 11 for the group
    // and Night Songs. The body has its minimum of 24 lines, though the preview had 4.
    expectPrinted(label(titleBlock, kGroupSideA, kGroupSideB, 24));
}

TEST_F(LabelTest, FullLabelWithoutGroupCentresTheTitles) {
    file("a.txt", "Road Songs\nAlpha\nBeta\n");
    file("b.txt", "Night Songs\nGamma\n");
    const ProgramResult result = run({"-P", "label.prn", "a.txt", "b.txt"}, "y");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kBanner + prompts("a.txt", "b.txt") +
                              "Side A Title : Road Songs\nSide B Title : Night Songs\n\n" +
                              previewRows(kGroupSideA, kGroupSideB, 4) + kQuestion);
    // Of 45 columns, Road Songs leaves 35, split 17 and 18 with the odd space on the right; Night
    // Songs leaves 34, split 17 and 17.
    const std::string titleBlock =
        kElite + spaces(17) + "Road Songs" + spaces(18) + "\n" + spaces(17) + "Night Songs" + spaces(17);
    expectPrinted(label(titleBlock, kGroupSideA, kGroupSideB, 24));
}

// Side A of `tracks` body lines without a final newline, so rowCount is tracks + 2.
std::string sideOf(std::size_t tracks, std::vector<std::string>& rows) {
    rows = {"Long Side"};
    std::string text = "Long Side";
    // The newline goes before each track, so the text ends without one and gives no empty last
    // row: 23 tracks make 24 rows.
    for (std::size_t i = 1; i <= tracks; ++i) {
        rows.push_back("Track " + std::to_string(i));
        text += "\nTrack " + std::to_string(i);
    }
    return text;
}

// Steps across the limits of both line counts. With 23 tracks rowCount is 25, so the preview has
// 24 lines and the body its minimum of 24; with 24 tracks both are 25; with 45 tracks both stop at
// 39.
TEST_F(LabelTest, BodyLinesFollowTheRowCount) {
    struct Case {
        std::size_t tracks;        // body lines in the side-A file
        std::size_t previewLines;  // rowCount - 1, at most 39
        std::size_t bodyLines;     // at least 24, at most 39
    };
    // rowCount 2, 25, 26 and 41 (the last one over-full).
    const std::vector<Case> cases = {{0, 1, 24}, {23, 24, 24}, {24, 25, 25}, {45, 39, 39}};
    for (const Case& c : cases) {
        SCOPED_TRACE("tracks " + std::to_string(c.tracks));
        std::vector<std::string> a;
        file("a.txt", sideOf(c.tracks, a));
        // 45 tracks give 46 rows, but a side holds 40: the title and tracks 1 to 39. The file
        // itself still has all 45.
        if (a.size() > 40) a.resize(40);
        file("b.txt", "Short Side");
        const std::vector<std::string> b = {"Short Side"};
        const ProgramResult result = run({"-P", "label.prn", "a.txt", "b.txt"}, "y");
        EXPECT_EQ(result.status, 0);
        // The title takes one of the 40 rows, so the notice is due past 39 tracks. It goes to
        // standard output, while the count of dropped lines, 45 - 39 = 6, goes to standard error.
        const std::string overflow = c.tracks > 39 ? "Exceeded 40 lines on one side. Excess lines ignored.\n" : "";
        // No final newline: the lines after track 39 are all that is left out.
        const std::string leftOut =
            c.tracks > 39 ? "cassfold: a.txt: " + std::to_string(c.tracks - 39) + " lines left out, past the side's 40 rows\n"
                          : "";
        EXPECT_EQ(result.err, leftOut);
        // The transcript is spelled out here because the overflow notice falls between the two
        // prompts, where prompts() has no place for it.
        EXPECT_EQ(result.out, kBanner + "Enter filename for side 1:a.txt\n" + overflow +
                                  "Enter filename for side 2:b.txt\n\n" +
                                  "Side A Title : Long Side\nSide B Title : Short Side\n\n" +
                                  previewRows(a, b, c.previewLines) + kQuestion);
        // Long Side (9) and Short Side (10) centred in 45 columns.
        const std::string titleBlock =
            kElite + spaces(18) + "Long Side" + spaces(18) + "\n" + spaces(17) + "Short Side" + spaces(18);
        expectPrinted(label(titleBlock, a, b, c.bodyLines));
    }
}

TEST_F(LabelTest, AnswerKeysAreAwaitedAndNotEchoed) {
    struct Case {
        std::string keys;
        bool printed;
    };
    // The first y or n, in either case, decides, and other keys are passed over. In the third case
    // everything before the final Y is skipped; in abcny the n comes before the y, so nothing is
    // printed.
    const std::vector<Case> cases = {
        {"y", true}, {"Y", true}, {"x\r\n\x1b\x03q Y", true}, {"n", false}, {"N", false}, {"abcny", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // All cases share one scratch folder, so a label left by an earlier yes would make a later
        // no look printed.
        std::remove(path("label.prn").c_str());
        file("a.txt", "Road Songs\n/group The Band\nAlpha\nBeta\n");
        file("b.txt", "Night Songs\nGamma\n");
        const ProgramResult result = run({"-P", "label.prn", "a.txt", "b.txt"}, c.keys);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        // The output must end with the question itself, which shows that neither the skipped keys
        // nor the answer is echoed.
        EXPECT_EQ(result.out.substr(result.out.size() - kQuestion.size()), kQuestion);
        bool exists = false;
        readFile(path("label.prn"), &exists);
        EXPECT_EQ(exists, c.printed);
    }
}

TEST_F(LabelTest, YesOptionPrintsWithoutAsking) {
    file("a.txt", "Road Songs\n/group The Band\nAlpha\nBeta\n");
    file("b.txt", "Night Songs\nGamma\n");
    // No input is passed, so standard input is at end of file from the start, and a program that
    // still asked would fail.
    const ProgramResult result = run({"--yes", "--printer=label.prn", "a.txt", "b.txt"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kBanner + prompts("a.txt", "b.txt") + "Group        : The Band\n" +
                              "Side A Title : Road Songs\nSide B Title : Night Songs\n\n" +
                              previewRows(kGroupSideA, kGroupSideB, 4) + "\n\n");
    const std::string titleBlock = kElite + spaces(35) + "Road Songs" + "\n" + kDoubleHeightOn + "The Band" +
                                   kDoubleHeightOff + spaces(26) + "Night Songs";
    expectPrinted(label(titleBlock, kGroupSideA, kGroupSideB, 24));
}

TEST_F(LabelTest, TitlesTooLongStopAfterTheFirstTenBytes) {
    file("a.txt", std::string(70, 'A') + "\n/group Seven 7\n");
    file("b.txt", "B\n");
    const ProgramResult result = run({"-P", "label.prn", "a.txt", "b.txt"}, "y");
    EXPECT_EQ(result.status, 1);
    const std::string message = "error - title lines too long. Please shorten them\n";
    EXPECT_EQ(result.out.substr(result.out.size() - kQuestion.size() - message.size()), kQuestion + message);
    // Just the prefix that label() puts before its title block: nothing of the titles and no
    // closing kReset.
    expectPrinted(kReset + "\n\n" + kEighthInch);
}

// Refused titles leave no document, rendered or of printer bytes, and no
// temporary file; a printer file beside it still gets the first bytes.
TEST_F(LabelTest, TitlesTooLongLeaveNoDocument) {
    file("a.txt", std::string(70, 'A') + "\n/group Seven 7\n");
    file("b.txt", "B\n");
    // The first list names its type because the element type of the range is deduced from it. The
    // runs cover a PDF, printer bytes written as a document, and a PDF beside a printer
    // destination.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-y", "-o", "label.pdf", "a.txt", "b.txt"}, {"-y", "-o", "label.prn", "a.txt", "b.txt"},
          {"-y", "-P", "label.prn", "-o", "label.pdf", "a.txt", "b.txt"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        std::filesystem::remove(path("label.prn"));
        const ProgramResult result = run(args);
        EXPECT_EQ(result.status, 1);
        std::vector<std::string> names;
        // The whole folder is listed, so a leftover temporary file shows up whatever its name. The
        // names are then sorted because directory_iterator gives no fixed order.
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        // Only the third run has -P at index 1. In the second, label.prn is named by -o, so it
        // counts as a document and must be absent.
        const bool printerFile = args[1] == "-P";
        const std::vector<std::string> expected =
            printerFile ? std::vector<std::string>{"a.txt", "b.txt", "label.prn"} : std::vector<std::string>{"a.txt", "b.txt"};
        EXPECT_EQ(names, expected);
        if (printerFile) expectPrinted(kReset + "\n\n" + kEighthInch);
    }
}

TEST_F(LabelTest, InputEndingAtTheQuestionPrintsNothing) {
    file("a.txt", "Road Songs\n");
    file("b.txt", "Night Songs\n");
    // Empty input closes the pipe at once, so the program meets end of file where it waits for a
    // key. That ends with status 1, unlike the answer n, which gives 0.
    const ProgramResult result = run({"-P", "label.prn", "a.txt", "b.txt"}, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold: no answer given: input ended\n");
    EXPECT_EQ(result.out.substr(result.out.size() - kQuestion.size()), kQuestion);
    expectNothingPrinted();
}

TEST_F(LabelTest, UndeliveredLabelIsReported) {
    struct Case {
        std::string destination;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"missing/label.prn", "cassfold: cannot open printer missing/label.prn: No such file or directory\n"},
        {"/dev/cassfold-no-such-printer", "cassfold: cannot open printer /dev/cassfold-no-such-printer: No such file or directory\n"},
    };
    std::vector<Case> all = cases;
    // A full device of the test's own; /dev/full itself is written in the private /dev of device_output_test.sh.
    if (!makeFullDevice(dir_).empty()) {
        // Opening a full device succeeds and only the write fails, so the expected message differs
        // from the two cases above.
        all.push_back({"full", "cassfold: cannot write to printer full: No space left on device\n"});
    }
    for (const Case& c : all) {
        SCOPED_TRACE(c.destination);
        file("a.txt", "Road Songs\n");
        file("b.txt", "Night Songs\n");
        const ProgramResult result = run({"-P", c.destination, "a.txt", "b.txt"}, "y");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(result.out.substr(result.out.size() - kQuestion.size()), kQuestion);
    }
}

}  // namespace
