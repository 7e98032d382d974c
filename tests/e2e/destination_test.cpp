// Where the label goes, as the command line chooses it: standard output, the
// default printer and the word about it when it is missing, and the choices
// that cannot go together. Print queues are tested against a real scheduler
// in tests/output/cups_queue_test.sh.

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "e2e/program_run.h"

namespace {

const std::string kNoPrinterNotice = "cassfold: no printer at /dev/lp0; use -P DEVICE, -d QUEUE or -o label.pdf\n";

class DestinationTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        file("a.txt", "Side A Title\n/group The Group\nFirst track\nSecond track\n");
        file("b.txt", "Side B Title\nThird track\n");
    }

    // The dialogue and printer bytes of a run that prints to a file.
    void printToFile(const std::string& keys, std::string& dialogue, std::string& bytes) {
        std::remove(path("label.prn").c_str());
        const ProgramResult result = run({"-P", "label.prn", "a.txt", "b.txt"}, keys);
        ASSERT_EQ(result.status, 0) << result.err;
        ASSERT_EQ(result.err, "");
        dialogue = result.out;
        bytes = readFile(path("label.prn"));
    }
};

TEST_F(DestinationTest, StandardOutputTakesTheBytesAndStandardErrorTheDialogue) {
    for (const std::string keys : {"y", "n"}) {
        SCOPED_TRACE(keys);
        std::string dialogue;
        std::string bytes;
        printToFile(keys, dialogue, bytes);
        const ProgramResult result = run({"-P", "-", "a.txt", "b.txt"}, keys);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, bytes) << "only the printer bytes go to standard output";
        EXPECT_EQ(result.err, dialogue) << "the whole dialogue goes to standard error";
    }
    // A file named "-" is still reachable as ./-.
    const ProgramResult result = run({"-y", "-P", "./-", "a.txt", "b.txt"});
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(readFile(path("-")).empty());
}

TEST_F(DestinationTest, AMissingDefaultPrinterIsMentionedBeforeThePreview) {
    std::string dialogue;
    std::string bytes;
    printToFile("n", dialogue, bytes);
    const bool present = ::access("/dev/lp0", F_OK) == 0;

    const ProgramResult declined = run({"a.txt", "b.txt"}, "n");
    EXPECT_EQ(declined.status, 0);
    EXPECT_EQ(declined.out, dialogue) << "the dialogue is unchanged";
    EXPECT_EQ(declined.err, present ? "" : kNoPrinterNotice);

    if (!present) {
        // Answering y still fails, as the word said it would.
        const ProgramResult confirmed = run({"a.txt", "b.txt"}, "y");
        EXPECT_EQ(confirmed.status, 1);
        EXPECT_EQ(confirmed.err, kNoPrinterNotice + "cassfold: cannot open printer /dev/lp0: No such file or directory\n");
    }

    // A destination the user chose needs no word, even the default device by name.
    for (const std::vector<std::string>& chosen : std::vector<std::vector<std::string>>{
             {"-P", "label.prn"}, {"-P", "/dev/lp0"}, {"-d", "Office"}, {"--queue"}}) {
        SCOPED_TRACE(chosen[0]);
        std::vector<std::string> args = chosen;
        args.insert(args.end(), {"a.txt", "b.txt"});
        const ProgramResult result = run(args, "n");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "") << "nothing is opened or looked up for a declined label";
    }
}

TEST_F(DestinationTest, OneDestinationAtATime) {
    const ProgramResult result = run({"-P", "label.prn", "-d", "Office", "a.txt", "b.txt"}, "y");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "cassfold: options '-P' and '-d' cannot be used together\n"
                          "Try 'cassfold --help' for more information.\n");
}

}  // namespace
