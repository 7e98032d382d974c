// Runs with --tape: the line on how both sides fit the tape, the warning for
// a side that runs over, and everything else exactly as without --tape. The
// side files and their hand-added totals are in tests/e2e/tapes.

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/program_run.h"

namespace {

const std::string kQuestion = "\n\n Is this ok? [y/n]? ";
const std::string kTryHelp = "Try 'cassfold --help' for more information.\n";

// A side file of tests/e2e/tapes as it is stored.
std::string tape(const std::string& name) { return readFile(std::string(CASSFOLD_SOURCE_DIR) + "/tests/e2e/tapes/" + name); }

// text with every line ended by CR LF, as a DOS editor saves it.
std::string withCrLf(const std::string& text) {
    std::string dos;
    for (const char c : text) dos += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return dos;
}

class TapeTest : public ScratchTest {
protected:
    // Runs sideFiles with tapeOption and answer, and once more without the
    // option, and checks that the one difference is fitLine between the rows
    // and the question and warnings (whole lines) on standard error.
    void expectFit(const std::string& tapeOption, const std::vector<std::string>& sideFiles,
                   const std::string& fitLine, const std::string& warnings, const std::string& answer = "y") {
        std::vector<std::string> plainArgs = {"-P", "plain.prn"};
        std::vector<std::string> tapeArgs = {tapeOption, "-P", "tape.prn"};
        plainArgs.insert(plainArgs.end(), sideFiles.begin(), sideFiles.end());
        tapeArgs.insert(tapeArgs.end(), sideFiles.begin(), sideFiles.end());

        // Each call starts without printer files, so that a declined run is seen to write none.
        std::remove(path("plain.prn").c_str());
        std::remove(path("tape.prn").c_str());
        const ProgramResult plain = run(plainArgs, answer);
        const ProgramResult withTape = run(tapeArgs, answer);
        ASSERT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(withTape.status, 0);
        EXPECT_EQ(plain.err, "");
        EXPECT_EQ(withTape.err, warnings);

        const std::size_t question = plain.out.rfind(kQuestion);
        ASSERT_NE(question, std::string::npos) << plain.out;
        const std::string expected = plain.out.substr(0, question) + "\n" + fitLine + plain.out.substr(question);
        EXPECT_EQ(withTape.out, expected);
        // The label itself is the same, byte for byte.
        bool printed = false;
        EXPECT_EQ(readFile(path("tape.prn"), &printed), readFile(path("plain.prn")));
        EXPECT_EQ(printed, answer == "y");
    }
};

TEST_F(TapeTest, TimedSidesAgainstTheirCapacity) {
    file("a.txt", tape("timed-a.txt"));
    file("b.txt", tape("timed-b.txt"));
    expectFit("--tape=C60", {"a.txt", "b.txt"}, "Side A 28:41 of 30:00, 1:19 left   Side B 31:05 of 30:00, 1:05 over",
              "cassfold: side B runs 1:05 over a C60 (30:00 a side)\n");
    expectFit("--tape=C64", {"a.txt", "b.txt"}, "Side A 28:41 of 32:00, 3:19 left   Side B 31:05 of 32:00, 0:55 left",
              "");
    // Declining is the user's call as ever; the warning has been given before the question.
    expectFit("--tape=C60", {"a.txt", "b.txt"}, "Side A 28:41 of 30:00, 1:19 left   Side B 31:05 of 30:00, 1:05 over",
              "cassfold: side B runs 1:05 over a C60 (30:00 a side)\n", "n");
}

TEST_F(TapeTest, DosLineEndsGiveTheSameTotals) {
    file("a.txt", withCrLf(tape("timed-a.txt")));
    file("b.txt", withCrLf(tape("timed-b.txt")));
    expectFit("--tape=C90", {"a.txt", "b.txt"}, "Side A 28:41 of 45:00, 16:19 left   Side B 31:05 of 45:00, 13:55 left",
              "");
}

TEST_F(TapeTest, SidesOverAnHour) {
    file("hour.txt", tape("hour.txt"));
    expectFit("--tape=C120", {"hour.txt"}, "Side A 1:03:30 of 1:00:00, 3:30 over   Side B 58:59 of 1:00:00, 1:01 left",
              "cassfold: side A runs 3:30 over a C120 (1:00:00 a side)\n");
    expectFit("--tape=C240", {"hour.txt"}, "Side A 1:03:30 of 2:00:00, 56:30 left   Side B 58:59 of 2:00:00, 1:01:01 left",
              "");
}

TEST_F(TapeTest, HalfTimedSideIsALowerBoundAndFewerTimesAreTitles) {
    file("half.txt", tape("half.txt"));
    expectFit("--tape=C46", {"half.txt"},
              "Side A at least 7:15 of 23:00, at most 15:45 left, 2 tracks without a time   Side B without times", "");
    expectFit("--tape=C10", {"half.txt"},
              "Side A at least 7:15 of 5:00, at least 2:15 over, 2 tracks without a time   Side B without times",
              "cassfold: side A runs at least 2:15 over a C10 (5:00 a side)\n");
}

TEST_F(TapeTest, SidesWithoutTimes) {
    file("a.txt", tape("untimed-a.txt"));
    file("b.txt", tape("untimed-b.txt"));
    expectFit("--tape=C90", {"a.txt", "b.txt"}, "Side A without times   Side B without times", "");
}

TEST_F(TapeTest, NoLengthShowsTheTotalsAlone) {
    file("a.txt", tape("timed-a.txt"));
    file("b.txt", tape("timed-b.txt"));
    expectFit("--tape=none", {"a.txt", "b.txt"}, "Side A 28:41   Side B 31:05", "");
    expectFit("--tape=c60", {"a.txt", "b.txt"}, "Side A 28:41 of 30:00, 1:19 left   Side B 31:05 of 30:00, 1:05 over",
              "cassfold: side B runs 1:05 over a C60 (30:00 a side)\n");
}

TEST_F(TapeTest, ThePrintWithoutAskingShowsTheLineToo) {
    file("a.txt", tape("timed-a.txt"));
    file("b.txt", tape("timed-b.txt"));
    const ProgramResult result = run({"-y", "--tape=C60", "-P", "label.prn", "a.txt", "b.txt"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "cassfold: side B runs 1:05 over a C60 (30:00 a side)\n");
    const std::string ending = "\nSide A 28:41 of 30:00, 1:19 left   Side B 31:05 of 30:00, 1:05 over\n\n";
    ASSERT_GE(result.out.size(), ending.size());
    EXPECT_EQ(result.out.substr(result.out.size() - ending.size()), ending);
}

TEST_F(TapeTest, ABadLengthIsAUsageError) {
    const std::string choices = "(choose C46, C60, C90, C120, any C<N> with N even from 10 to 240, or none)";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--tape=C61", "a.txt"}, "cassfold: unknown tape length 'C61' " + choices + "\n"},
        {{"--tape=C250"}, "cassfold: unknown tape length 'C250' " + choices + "\n"},
        {{"--tape=", "a.txt"}, "cassfold: unknown tape length '' " + choices + "\n"},
        {{"--tape", "60"}, "cassfold: unknown tape length '60' " + choices + "\n"},
        {{"a.txt", "--tape"}, "cassfold: option '--tape' needs an argument\n"},
    };
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(args[0]);
        const ProgramResult result = run(args, "y");
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, error + kTryHelp);
    }
}

}  // namespace
