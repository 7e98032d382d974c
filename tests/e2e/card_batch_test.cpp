// cassfold --card --batch as users meet it: side files in, one document of
// cards out through cassfold-render, read back with pdftotext.

#include <cstddef>
#include <string>
#include <vector>

#include "e2e/pdf_text.h"
#include "e2e/program_run.h"

namespace {

class CardBatch : public ScratchTest {};

TEST_F(CardBatch, EveryFileIsOneTapeInOneDocument) {
    // One file holds both sides of this tape: what follows /sideb belongs to side B.
    file("summer.txt", "Summer Drive Mix 1987\n/group The Night Rollers\nCoastline 4:42\nRadio Silence 3:35\n"
                       "/sideb\nLate Side\nLast Train 5:01\n");
    file("winter.txt", "/group Les Équipes\n夏の夜 ドライブ\nCafé Été\n東京タワー\n");
    const ProgramResult result =
        run({"--card", "--batch", "--sheet=letter", "-o", "cards.pdf", "summer.txt", "winter.txt"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");  // no dialogue
    const std::vector<PdfPage> pages = readPdfPages(dir_, "cards.pdf");
    // Two tapes share one letter sheet, so a second page would mean that the cards were not laid
    // out together.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 612, 0.01);
    const std::vector<std::string> words = readPdfWords(dir_, "cards.pdf");
    // 8:17 stands in neither file. It is the running time of side A, 4:42 + 3:35, or 282 + 215 =
    // 497 seconds, so finding it shows that the track times were added up.
    for (const char* word : {"Rollers", "Coastline", "4:42", "3:35", "8:17", "Train", "5:01", "Équipes", "夏の夜",
                             "ドライブ", "Café", "Été", "東京タワー"}) {
        EXPECT_TRUE(hasWord(words, word)) << word;
    }
}

TEST_F(CardBatch, ASideLongerThanTheLabelKeepsEveryTrack) {
    std::string side = "Long Side\n";
    // Counting from 10 to 33 gives 24 tracks whose numbers all have two digits, so no name is the
    // beginning of another, as Song1 would be of Song10.
    for (int i = 10; i < 34; ++i) side += "Song" + std::to_string(i) + " by the band with a long name\n";
    file("long.txt", side);
    const ProgramResult result = run({"--card", "--batch", "-o", "card.pdf", "long.txt"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> words = readPdfWords(dir_, "card.pdf");
    for (int i = 10; i < 34; ++i) EXPECT_TRUE(hasWord(words, "Song" + std::to_string(i))) << i;
}

TEST_F(CardBatch, AnUnreadableTapeIsNamedAndNothingIsWritten) {
    file("good.txt", "Title\nTrack\n");
    // The good tape comes first, so a run that wrote cards as it read the files would leave
    // cards.pdf behind when it reached the missing one.
    const ProgramResult result = run({"--card", "--batch", "-o", "cards.pdf", "good.txt", "missing.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold: cannot open side file missing.txt\n");
    EXPECT_FALSE(exists("cards.pdf"));
}

TEST_F(CardBatch, AnImpossibleTapeIsNamedByTheRenderer) {
    std::string side = "Endless\n";
    for (int i = 0; i < 150; ++i) side += "Song " + std::to_string(i) + "\n";
    file("endless.txt", side);
    const ProgramResult result = run({"--card", "--batch", "-o", "cards.pdf", "endless.txt"});
    EXPECT_EQ(result.status, 1);
    // The search stops after "side A is " because what follows depends on how the side was
    // measured. The file name must still be there, since a batch can hold many tapes.
    EXPECT_NE(result.err.find("endless.txt: side A is "), std::string::npos) << result.err;
    EXPECT_FALSE(exists("cards.pdf"));
}

// The bound on tape text holds for the tapes together, and cassfold says so
// itself (the drawing program would name its standard input): two tapes of
// 2.5 MiB each, under the bound alone, are refused together.
TEST_F(CardBatch, TapesPastTheTapeTextBoundAreRefusedBeforeDrawing) {
    // 5 << 19 is 2,621,440 bytes, or 2.5 MiB. The loop stops at the first whole line that reaches
    // it, so a tape is over by less than one line. Two tapes make a little more than 5 MiB, past
    // the 4 MiB bound that one alone stays under.
    std::string side = "Big Side\n";
    while (side.size() < (std::size_t{5} << 19)) side += "A track with a name long enough to fill the tape text\n";
    file("big1.txt", side);
    file("big2.txt", side);
    const ProgramResult together = run({"--card", "--batch", "-o", "cards.pdf", "big1.txt", "big2.txt"});
    EXPECT_EQ(together.status, 1);
    EXPECT_EQ(together.err, "cassfold: tape text longer than 4 MiB; draw the cards in several runs\n");
    EXPECT_FALSE(exists("cards.pdf"));
}

// No side file is created here. A wrong command line must be refused before a.txt is opened, or
// the run would end with status 1 and a word about the file instead of status 2 and the usage
// message.
TEST_F(CardBatch, UsageErrors) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        // With or without --batch, a card needs a document or a queue that takes a PDF.
        {{"--card", "a.txt"}, "a card goes to '-o FILE' or to '-d QUEUE --format=pdf', not to a printer"},
        {{"--card", "-d", "Office", "a.txt"}, "a card goes to '-o FILE' or to '-d QUEUE --format=pdf', not to a printer"},
        {{"--batch", "-o", "c.pdf", "a.txt"}, "option '--batch' is for cards; add --card"},
        {{"--sheet=a4", "a.txt"}, "option '--sheet' is for cards; add --card"},
        {{"--card", "--batch", "-P", "x.prn", "a.txt"},
         "a card goes to '-o FILE' or to '-d QUEUE --format=pdf', not to a printer"},
        {{"--card", "--batch", "-o", "c.pdf"}, "option '--batch' needs at least one side file"},
        {{"--card=wide", "--batch", "-o", "c.pdf", "a.txt"}, "option '--card' takes jcard, short, not 'wide'"},
        {{"--card", "--batch", "--panels=1,2,3", "-o", "c.pdf", "a.txt"},
         "option '--panels': the front height '1' needs a number and a unit: in, mm, cm or pt"},
        {{"--card", "--batch", "--sheet=letter", "--start=4", "-o", "c.pdf", "a.txt"},
         "option '--start' takes 0 to 3 on a letter sheet, not 4"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        const ProgramResult result = run(args);
        EXPECT_EQ(result.status, 2);
        // Compares the first line of standard error, leaving out whatever follows it, such as the
        // hint about --help.
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "cassfold: " + message);
    }
}

}  // namespace
