/*
 * Checks the functions that turn two side texts into a tape, measure it against a tape length, and
 * tidy the lines printed by a helper program. tapeOfTexts makes the tape from the texts; its
 * result goes to listedTape for the titles and tracks, or to fitOf for the fit line.
 */
#include "app/edit/card_preview.h"

#include <gtest/gtest.h>

TEST(CardPreview, TextsAreReadAsSideFiles) {
    // The blank line a final line feed leaves is no track of the list.
    const document::Tape tape = document::listedTape(tapeOfTexts("mix-a.txt", {"Summer\n/group The Band\nOne 3:00\nTwo 4:00\n", "Winter\nThree 5:00\n"}));
    EXPECT_EQ(tape.name, "mix-a.txt");
    EXPECT_EQ(tape.group, "The Band");
    EXPECT_EQ(tape.sides[0].title, "Summer");
    ASSERT_EQ(tape.sides[0].tracks.size(), 2u);
    EXPECT_EQ(tape.sides[0].tracks[1].seconds, 240);
    EXPECT_EQ(tape.sides[1].title, "Winter");
    // Side A carrying side B after /sideb leaves the second text unread.
    const document::Tape both =
        document::listedTape(tapeOfTexts("one.txt", {"A side\nOne\n/sideb\nB side\nTwo\n", "Ignored\nThree\n"}));
    EXPECT_EQ(both.sides[1].title, "B side");
    ASSERT_EQ(both.sides[1].tracks.size(), 1u);
    EXPECT_EQ(both.sides[1].tracks[0].text, "Two");
}

TEST(CardPreview, TheFitLineSaysLeftAndOver) {
    const TapeLength c60 = *parseTapeLength("C60");
    struct Case {
        std::string sideA;
        const char* line;
        // How many tracks run past the end of their side. In the second case the first two tracks
        // fill exactly 30:00, which still fits, so Coda alone is over.
        std::size_t overruns;
    } cases[] = {
        {"A\nOne 10:00\n", "Side A 10:00 of 30:00, 20:00 left   Side B 5:00 of 30:00, 25:00 left", 0},
        {"A\nOne 10:00\nLong Suite 20:00\nCoda 1:00\n", "Side A 31:00 of 30:00, 1:00 over   Side B 5:00 of 30:00, 25:00 left", 1},
    };
    for (const Case& c : cases) {
        const FitReport fit = fitOf(tapeOfTexts("a.txt", {c.sideA, "B\nTrack 5:00\n"}), c60);
        EXPECT_EQ(fit.line, c.line);
        EXPECT_EQ(fit.overruns.size(), c.overruns) << c.line;
    }
    // Without a tape length there is nothing to measure against, so no "of" appears.
    EXPECT_EQ(fitOf(tapeOfTexts("a.txt", {"A\nOne 10:00\n", ""}), TapeLength()).line.find("of"), std::string::npos);
}

TEST(CardPreview, AHelpersLinesAreShownWithoutItsName) {
    // Only the name passed in is taken off: cassfold-import keeps its prefix. The blank line is
    // dropped.
    EXPECT_EQ(linesSaid("cassfold-render: warning: font 'X' not found\n\nplain line\ncassfold-import: other\n", "cassfold-render"),
              (std::vector<std::string>{"warning: font 'X' not found", "plain line", "cassfold-import: other"}));
    EXPECT_EQ(linesSaid("no line feed at the end", "cassfold-render"), std::vector<std::string>{"no line feed at the end"});
    EXPECT_EQ(linesSaid(": kept as written\n", ""), std::vector<std::string>{": kept as written"});
    EXPECT_TRUE(linesSaid("", "cassfold-render").empty());
}
