// cassfold --card --batch as users meet it: side files in, one document of
// cards out through cassfold-render, read back with pdftotext.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "e2e/pdf_text.h"
#include "e2e/program_run.h"
#include "support/png_chunks.h"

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

// A card as a PNG is the page at the resolution asked for, and says so.
TEST_F(CardBatch, APictureOfACardSaysItsResolution) {
    file("summer.txt", "Summer Drive Mix 1987\n/group The Night Rollers\nCoastline 4:42\n");
    const std::pair<std::vector<std::string>, double> cases[] = {
        {{"--card", "--batch", "-o", "card.png", "summer.txt"}, 300},
        {{"--card", "--batch", "--dpi=100", "-o", "card.png", "summer.txt"}, 100},
    };
    for (const auto& [options, dpi] : cases) {
        SCOPED_TRACE(dpi);
        const ProgramResult result = run(options);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string png = readFile(path("card.png"));
        const std::optional<double> said = png_chunks::dotsPerInch(png);
        ASSERT_TRUE(said);
        EXPECT_NEAR(*said, dpi, 0.02);
        EXPECT_EQ(png_chunks::bigEndian(png, 16), static_cast<std::uint32_t>(4.5 * dpi));  // a card sheet is 4.5in wide
    }
}

// A "/link" line in a side file is the card's QR code, which --link
// replaces; neither it nor a "/cover" line is a track, on the card or on
// the label.
TEST_F(CardBatch, ALinkLineIsTheCardsQrCodeAndNoTrack) {
    file("summer.txt", "Summer Drive Mix 1987\n/group The Night Rollers\n/cover front.jpg\nCoastline 4:42\n"
                       "/link https://example.org/summer\nRadio Silence 3:35\n");
    // The cover is drawn, so it must be a picture; a white one leaves the card as it was.
    ASSERT_EQ(runCommand(dir_, {"convert", "-size", "400x256", "xc:white", "front.jpg"}, "").status, 0);
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--card", "--batch", "-o", "card.png", "summer.txt"}, "https://example.org/summer\n"},
        {{"--card", "--batch", "--link=https://example.org/other", "-o", "card.png", "summer.txt"},
         "https://example.org/other\n"},
    };
    for (const auto& [options, code] : cases) {
        SCOPED_TRACE(code);
        const ProgramResult result = run(options);
        ASSERT_EQ(result.status, 0) << result.err;
        const ProgramResult read = runCommand(dir_, {"zbarimg", "--quiet", "--raw", "card.png"}, "");
        EXPECT_EQ(read.out, code);
    }
    ASSERT_EQ(run({"--card", "--batch", "-o", "card.pdf", "summer.txt"}).status, 0);
    const std::vector<std::string> words = readPdfWords(dir_, "card.pdf");
    for (const char* word : {"/link", "/cover", "front.jpg", "https://example.org/summer"}) EXPECT_FALSE(hasWord(words, word)) << word;
    EXPECT_TRUE(hasWord(words, "Silence"));

    file("b.txt", "Side B\n");
    const ProgramResult label = run({"-P", "label.prn", "summer.txt", "b.txt"}, "y");
    ASSERT_EQ(label.status, 0) << label.err;
    EXPECT_EQ(label.out.find("/link"), std::string::npos) << label.out;
    EXPECT_EQ(label.out.find("/cover"), std::string::npos) << label.out;
    EXPECT_NE(label.out.find("Radio Silence"), std::string::npos) << label.out;
    EXPECT_EQ(readFile(path("label.prn")).find("example.org"), std::string::npos);

    const ProgramResult refused = run({"--link=https://example.org/x", "-o", "label.pdf", "summer.txt", "b.txt"}, "y");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err.rfind("cassfold: option '--link' is for cards; add --card\n", 0), 0u) << refused.err;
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
    file("good.txt", "Title\nTrack\n/sideb\nB\nOther\n");
    const ProgramResult result = run({"--card", "--batch", "-o", "cards.pdf", "good.txt", "missing.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold: cannot open side file missing.txt: No such file or directory\n");
    EXPECT_FALSE(exists("cards.pdf"));
}

TEST_F(CardBatch, AnImpossibleTapeIsNamedByTheRenderer) {
    std::string side = "Endless\n";
    for (int i = 0; i < 150; ++i) side += "Song " + std::to_string(i) + "\n";
    file("endless.txt", side);
    const ProgramResult result = run({"--card", "--batch", "-o", "cards.pdf", "endless.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("endless.txt: side A needs "), std::string::npos) << result.err;
    EXPECT_FALSE(exists("cards.pdf"));
}

// The bound on tape text holds for the tapes together, and cassfold says so
// itself (the drawing program would name its standard input): two tapes of
// 2.5 MiB each, under the bound alone, are refused together.
TEST_F(CardBatch, TapesPastTheTapeTextBoundAreRefusedBeforeDrawing) {
    std::string side = "Big Side\n/sideb\nSide B\n";
    while (side.size() < (std::size_t{5} << 19)) side += "A track with a name long enough to fill the tape text\n";
    file("big1.txt", side);
    file("big2.txt", side);
    const ProgramResult together = run({"--card", "--batch", "-o", "cards.pdf", "big1.txt", "big2.txt"});
    EXPECT_EQ(together.status, 1);
    EXPECT_EQ(together.err, "cassfold: tape text longer than 4 MiB; draw the cards in several runs\n");
    EXPECT_FALSE(exists("cards.pdf"));
}

// cassfold-import's default pair, named together, is one tape: one card
// with both sides, and a line that says so.
TEST_F(CardBatch, TheImportersPairOfSideFilesIsOneTape) {
    file("mix.m3u", "#EXTM3U\n#EXTINF:200,Anna - Harbour Lights\nharbour.mp3\n#EXTINF:180,Anna - Coastline\n"
                    "coastline.mp3\n#EXTINF:240,Anna - Last Train\ntrain.mp3\n");
    const ProgramResult imported = runCommand(dir_, {CASSFOLD_IMPORT_BINARY, "-o", "anna", "mix.m3u"}, "");
    ASSERT_EQ(imported.status, 0) << imported.err;
    ASSERT_TRUE(exists("anna-a.txt") && exists("anna-b.txt"));
    const ProgramResult result = run({"--card", "--batch", "-o", "card.pdf", "anna-a.txt", "anna-b.txt"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "cassfold: anna-a.txt and anna-b.txt are one tape, side A and side B\n");
    ASSERT_EQ(readPdfPages(dir_, "card.pdf").size(), 1u);  // one card on the card's own sheet
    const std::vector<std::string> words = readPdfWords(dir_, "card.pdf");
    for (const char* word : {"Anna", "Harbour", "Coastline", "Train", "6:20", "4:00"}) {
        EXPECT_TRUE(hasWord(words, word)) << word;
    }
}

// Only a side-A file without side B of its own is joined, and only with its
// partner named right after it; any other file without side B is warned about.
TEST_F(CardBatch, SideFilesArePairedOnlyByTheImportersNamesInOrder) {
    file("mix-a.txt", "Mix\nFirst 3:00\n");
    file("mix-b.txt", "Mix - Side B\nSecond 2:00\n");
    file("whole-a.txt", "Whole\nFirst 3:00\n/sideb\nWhole B\nSecond 2:00\n");
    file("whole-b.txt", "Extra\nThird 1:00\n");
    file("solo.txt", "Solo\nOnly 3:00\n");
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::size_t cards;
        std::string said;
    };
    const Case cases[] = {
        {"the pair in order", {"mix-a.txt", "mix-b.txt"}, 1,
         "cassfold: mix-a.txt and mix-b.txt are one tape, side A and side B\n"},
        {"side B first", {"mix-b.txt", "mix-a.txt"}, 2,
         "cassfold: warning: mix-b.txt has no side B; a /sideb line starts one\n"
         "cassfold: warning: mix-a.txt has no side B; a /sideb line starts one\n"},
        {"not next to each other", {"mix-a.txt", "solo.txt", "mix-b.txt"}, 3,
         "cassfold: warning: mix-a.txt has no side B; a /sideb line starts one\n"
         "cassfold: warning: solo.txt has no side B; a /sideb line starts one\n"
         "cassfold: warning: mix-b.txt has no side B; a /sideb line starts one\n"},
        {"a side-A file with its own side B", {"whole-a.txt", "whole-b.txt"}, 2,
         "cassfold: warning: whole-b.txt has no side B; a /sideb line starts one\n"},
        {"a pair among others", {"solo.txt", "mix-a.txt", "mix-b.txt", "whole-a.txt"}, 3,
         "cassfold: warning: solo.txt has no side B; a /sideb line starts one\n"
         "cassfold: mix-a.txt and mix-b.txt are one tape, side A and side B\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--card", "--batch", "-o", "cards.pdf"};
        args.insert(args.end(), c.files.begin(), c.files.end());
        const ProgramResult result = run(args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, c.said);
        EXPECT_EQ(readPdfPages(dir_, "cards.pdf").size(), c.cards);
    }
}

// A pair whose side-B file cannot be read is named as one failure, and nothing is written.
TEST_F(CardBatch, APairWithAnUnreadableSideBFails) {
    file("mix-a.txt", "Mix\nFirst 3:00\n");
    std::filesystem::create_directory(path("mix-b.txt"));
    const ProgramResult result = run({"--card", "--batch", "-o", "cards.pdf", "mix-a.txt", "mix-b.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "cassfold: cannot open side file mix-b.txt: Is a directory");
    EXPECT_FALSE(exists("cards.pdf"));
}

// A side file written in Windows-1252 is read so for the card, which draws
// characters; the label's bytes stay as they were (its own tests), and
// --charset still decides when given.
TEST_F(CardBatch, AWindows1252SideFileIsReadAsWindows1252) {
    // "Café Mix “Sommer”", "/group Les Frères", "Déjà Vu – Live €5", in Windows-1252.
    file("cafe.txt", "Caf\xe9 Mix \x93Sommer\x94\n/group Les Fr\xe8res\nD\xe9j\xe0 Vu \x96 Live \x80" "5 3:00\n"
                     "/sideb\nFace B\nFin 2:00\n");
    const std::string note =
        "cassfold: cafe.txt: looks like Windows-1252, so the card reads it so; --charset=cp437 reads its bytes as PC437\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string keys;
        std::string said;
        std::vector<std::string> words;
        std::vector<std::string> absent;
    };
    const std::vector<std::string> windows1252 = {"Café", "“Sommer”", "Frères", "Déjà", "–", "€5"};
    const std::vector<std::string> pc437 = {"CafΘ", "ôSommerö", "FrΦres"};
    const Case cases[] = {
        {"batch", {"--card", "--batch", "-o", "card.pdf", "cafe.txt"}, "", note, windows1252, pc437},
        {"after the dialogue", {"--card", "-o", "card.pdf", "cafe.txt"}, "y\n", note, windows1252, pc437},
        {"read as PC437 when told", {"--card", "--batch", "--charset=cp437", "-o", "card.pdf", "cafe.txt"}, "", "",
         pc437, {"Café"}},
        {"read as Windows-1252 when told", {"--card", "--batch", "--charset=cp1252", "-o", "card.pdf", "cafe.txt"}, "",
         "", windows1252, pc437},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramResult result = run(c.args, c.keys);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, c.said);
        const std::vector<std::string> words = readPdfWords(dir_, "card.pdf");
        for (const std::string& word : c.words) EXPECT_TRUE(hasWord(words, word)) << word;
        for (const std::string& word : c.absent) EXPECT_FALSE(hasWord(words, word)) << word;
        std::filesystem::remove(path("card.pdf"));
    }
}

// Every warning of the card program reaches standard error once, as
// cassfold's own line, in a batch and after the dialogue alike; the card is
// written all the same.
TEST_F(CardBatch, TheCardProgramsWarningsReachTheUserOnce) {
    std::string crowded = "Crowded\n";
    for (int i = 1; i <= 18; ++i) crowded += "Song number " + std::to_string(i) + " 3:00\n";
    std::string spine = "A very long title that goes on and on and on and on for the spine\n/group";
    for (int i = 0; i < 30; ++i) spine += " Longname";
    // Each file holds both sides, so that the batch and the dialogue draw the same tape.
    const std::string sideB = "/sideb\nSide B\nOther 2:00\n";
    file("crowded.txt", crowded + sideB);
    file("spine.txt", spine + "\nTrack\n" + sideB);
    file("glyphs.txt", "Glyphs\n\xee\x80\x80\xee\x80\x81 private\n" + sideB);  // two private-use characters
    file("plain.txt", "Plain\nTrack 3:00\n" + sideB);
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::vector<std::string> files;  // one tape each in a batch
        std::string document;
        std::string said;
        bool dialogueToo;  // the same after the dialogue
    };
    const Case cases[] = {
        {"font not found", {"--font=No Such Family Anywhere"}, {"plain.txt"}, "card.pdf",
         "cassfold: warning: font 'No Such Family Anywhere' not found; using DejaVu Sans\n", true},
        {"type shrunk", {}, {"crowded.txt"}, "card.pdf", "cassfold: crowded.txt: shrunk to fit: tracks 7.5pt\n", true},
        {"spine cut short", {}, {"spine.txt"}, "card.pdf",
         "cassfold: spine.txt: shrunk to fit: group 5pt, side A title 6.5pt, spine 5pt\n"
         "cassfold: warning: spine.txt: the spine's text is cut short to fit\n", true},
        {"no glyph", {}, {"glyphs.txt"}, "card.pdf",
         "cassfold: warning: 2 characters have no glyph in any installed font, drawn as a box\n", true},
        {"pages past a picture's first", {"--sheet=a4"}, {"plain.txt", "plain.txt", "plain.txt"}, "cards.png",
         "cassfold: warning: the cards take 2 pages; png holds the first (a PDF holds them all)\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> batch{"--card", "--batch", "-o", c.document};
        batch.insert(batch.end(), c.options.begin(), c.options.end());
        batch.insert(batch.end(), c.files.begin(), c.files.end());
        const ProgramResult batchRun = run(batch);
        EXPECT_EQ(batchRun.status, 0);
        EXPECT_EQ(batchRun.err, c.said);
        EXPECT_TRUE(exists(c.document));
        std::filesystem::remove(path(c.document));
        if (!c.dialogueToo) continue;
        std::vector<std::string> dialogue{"--card", "-o", c.document};
        dialogue.insert(dialogue.end(), c.options.begin(), c.options.end());
        dialogue.push_back(c.files.front());
        const ProgramResult dialogueRun = run(dialogue, "y\n");
        EXPECT_EQ(dialogueRun.status, 0);
        EXPECT_EQ(dialogueRun.err, c.said);
        EXPECT_TRUE(exists(c.document));
    }
}

// A drawing program's failure is one line with cassfold's name alone, and
// every tape that fails is named, not only the last.
TEST_F(CardBatch, EveryFailureOfTheCardProgramIsNamedWithOnePrefix) {
    std::string side = "Endless\n";
    for (int i = 0; i < 150; ++i) side += "Song " + std::to_string(i) + "\n";
    side += "/sideb\nSide B\n";
    file("endless.txt", side);
    file("forever.txt", side);
    const ProgramResult result = run({"--card", "--batch", "-o", "cards.pdf", "endless.txt", "forever.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "cassfold: endless.txt: side A needs 8.96in more on the front even in 5pt type; no card style takes it\n"
              "cassfold: forever.txt: side A needs 8.96in more on the front even in 5pt type; no card style takes it\n");
    EXPECT_FALSE(exists("cards.pdf"));
}

// A document written over a side file would destroy the track list it was
// made from, whatever name the destination goes by.
TEST_F(CardBatch, ASideFileIsNeverTheDocument) {
    const std::string side = "Title\nTrack 1:00\n/sideb\nOther\nTrack 2:00\n";
    file("a.txt", side);
    file("b.txt", side);
    ASSERT_EQ(symlink("a.txt", path("link.pdf").c_str()), 0);
    ASSERT_EQ(link(path("b.txt").c_str(), path("second-name-of-b.pdf").c_str()), 0);
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--card", "--batch", "--format=pdf", "-o", "a.txt", "a.txt"}, "a.txt"},
        {{"--card", "--batch", "--format=pdf", "-o", "./a.txt", "b.txt", "a.txt"}, "a.txt"},
        {{"--card", "--batch", "-o", "link.pdf", "a.txt"}, "a.txt"},
        {{"--card", "--batch", "-o", "second-name-of-b.pdf", "a.txt", "b.txt"}, "b.txt"},
        {{"--card", "--batch", "--format=svg", "-o", "a.txt", "link.pdf"}, "link.pdf"},
    };
    for (const auto& [args, name] : cases) {
        SCOPED_TRACE(args[4]);
        const ProgramResult result = run(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "cassfold: will not print over side file " + name + "\n");
        for (const char* kept : {"a.txt", "b.txt"}) EXPECT_EQ(readFile(path(kept)), side) << kept;
    }
}

// A tape past what any front holds is refused at once with one line, never
// drawn with tracks lost: thousands of tracks, or a track whose line
// separators would have set it as thousands of lines.
TEST_F(CardBatch, TapesPastAnyFrontAreRefusedNotCut) {
    std::string many = "Many\n";
    for (int i = 0; i < 200000; ++i) many += "T" + std::to_string(i) + "\n";
    many += "/sideb\nB\n";
    std::string separated = "Separated\nBefore";
    for (int i = 0; i < 210000; ++i) separated += "\u2028";
    separated += "Still\nAfter\n/sideb\nB\n";
    const std::pair<std::string, std::string> cases[] = {
        {many, "side A has 200000 tracks"},
        // The side file's long line comes in pieces: how many is the reader's business.
        {separated, "side A "},
    };
    for (const auto& [side, reason] : cases) {
        SCOPED_TRACE(reason);
        file("tape.txt", side);
        const ProgramResult result = run({"--card", "--batch", "-o", "cards.pdf", "tape.txt"});
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.err.starts_with("cassfold: tape.txt: " + reason)) << result.err;
        EXPECT_TRUE(result.err.ends_with(", more than the front holds even in 5pt type\n")) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_FALSE(exists("cards.pdf"));
    }
}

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
        {{"--card=wide", "--batch", "-o", "c.pdf", "a.txt"}, "option '--card' takes jcard, short, ucard, 4panel or 5panel, not 'wide'"},
        {{"--card", "--batch", "--panels=1,2,3", "-o", "c.pdf", "a.txt"},
         "option '--panels': the front height '1' needs a number and a unit: in, mm, cm or pt"},
        {{"--card", "--batch", "--sheet=letter", "--start=4", "-o", "c.pdf", "a.txt"},
         "option '--start' takes 0 to 3 on a letter sheet, not 4"},
        {{"--card", "--batch", "--start=5", "-o", "c.pdf", "a.txt"},
         "option '--start' is for sheets of several cards, and a card sheet holds one; use --sheet=letter or --sheet=a4"},
        {{"--card", "--look=dots", "-o", "c.pdf", "a.txt"}, "option '--look' is for labels, not for cards"},
        {{"--card", "--batch", "--look=clean", "-o", "c.pdf", "a.txt"}, "option '--look' is for labels, not for cards"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        const ProgramResult result = run(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "cassfold: " + message);
    }
}

}  // namespace
