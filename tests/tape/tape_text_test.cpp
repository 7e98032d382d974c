/*
 * Checks the line-based text form in which tapes are passed on: writeTapeText() turns a list of
 * tapes into it and readTapeText() turns it back. A header line comes first, then the records of a
 * tape between its "tape" and "end" lines. Most tests write and read again, while the exact form,
 * dirty input and errors are tested against literal text. A reading carries both tapes and an
 * error, so error is checked before the tapes are used.
 */
#include <gtest/gtest.h>

#include "tape/tape_text.h"

namespace {

// A tape with the values that are easily lost: a name with a space, text beyond ASCII, a tab,
// leading blanks, a time of 0 beside a missing time, and an empty title.
document::Tape sampleTape() {
    document::Tape tape;
    tape.name = "summer a.txt";
    tape.group = "Les Équipes · 夏";
    tape.sides[0].title = "Summer Drive Mix 1987";
    tape.sides[0].tracks = {{"1. Coastline", 282}, {"2. Night\tDrive", {}}, {"  indented", 0}};
    tape.sides[1].title = "";
    return tape;
}

TEST(TapeText, WrittenForm) {
    // A missing time is written as "-", which keeps it apart from a time of 0. One space ends the
    // time field and the rest of the line is text, so "  indented" follows "0" after three spaces.
    // The tab becomes a single space, and side B's empty title still gets its record.
    EXPECT_EQ(document::writeTapeText({sampleTape()}),
              "cassfold-tapes 1\n"
              "tape summer a.txt\n"
              "group Les Équipes · 夏\n"
              "title A Summer Drive Mix 1987\n"
              "track A 282 1. Coastline\n"
              "track A - 2. Night Drive\n"
              "track A 0   indented\n"
              "title B \n"
              "end\n");
}

TEST(TapeText, RoundTrip) {
    document::Tape second;
    second.name = "b";
    // Side A has no tracks here, so a reader that ignored the side letter would put this one in
    // the wrong list.
    second.sides[1].tracks = {{"only side B", 61}};
    const auto reading = document::readTapeText(document::writeTapeText({sampleTape(), second}));
    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.tapes.size(), 2u);
    const document::Tape& tape = reading.tapes[0];
    EXPECT_EQ(tape.name, "summer a.txt");
    EXPECT_EQ(tape.group, "Les Équipes · 夏");
    EXPECT_EQ(tape.sides[0].title, "Summer Drive Mix 1987");
    ASSERT_EQ(tape.sides[0].tracks.size(), 3u);
    EXPECT_EQ(tape.sides[0].tracks[0].text, "1. Coastline");
    EXPECT_EQ(tape.sides[0].tracks[0].seconds, 282);
    // The tab does not survive the trip: the text comes back as it was written, with a space.
    EXPECT_EQ(tape.sides[0].tracks[1].text, "2. Night Drive");
    EXPECT_FALSE(tape.sides[0].tracks[1].seconds);
    EXPECT_EQ(tape.sides[0].tracks[2].text, "  indented");
    EXPECT_EQ(tape.sides[1].title, "");
    // No group comes back as no value, not as an empty name.
    EXPECT_FALSE(reading.tapes[1].group);
    ASSERT_EQ(reading.tapes[1].sides[1].tracks.size(), 1u);
    EXPECT_EQ(reading.tapes[1].sides[1].tracks[0].seconds, 61);
}

// The blank lines after a side's last track are no part of the list and are
// not written; a line with a time is, however blank its text.
TEST(TapeText, TrailingBlankTracksLeftOutButNotTheirTimes) {
    document::Tape tape;
    tape.name = "blanks";
    // Going back from the end, the two blank tracks are dropped and the search stops at "Two", so
    // the blank line between "One" and "Two" stays and three remain. On side B the blank text with
    // 90 seconds stops it, and two remain.
    tape.sides[0].tracks = {{"One", 282}, {"", {}}, {"Two", {}}, {" \t", {}}, {"", {}}};
    tape.sides[1].tracks = {{"Three", 61}, {"", 90}, {"  ", {}}};
    const auto reading = document::readTapeText(document::writeTapeText({tape}));
    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.tapes.size(), 1u);
    const auto& sideA = reading.tapes[0].sides[0].tracks;
    ASSERT_EQ(sideA.size(), 3u);
    EXPECT_EQ(sideA[1].text, "");
    EXPECT_EQ(sideA[2].text, "Two");
    const auto& sideB = reading.tapes[0].sides[1].tracks;
    ASSERT_EQ(sideB.size(), 2u);
    EXPECT_EQ(sideB[1].text, "");
    EXPECT_EQ(sideB[1].seconds, 90);
}

// A cover and a link travel as records of their own, and only when the tape has them.
TEST(TapeText, CoverAndLinkRecords) {
    document::Tape tape = sampleTape();
    tape.cover = "mixes/art cover.jpg";
    tape.link = "https://example.org/mix?id=7";
    const std::string text = document::writeTapeText({tape});
    // The search text starts with a line feed and runs on into "title A ", which fixes both the
    // form of the records and their place before the titles. The value is the rest of the line, so
    // the space in the file name needs no quoting.
    EXPECT_NE(text.find("\ncover mixes/art cover.jpg\nlink https://example.org/mix?id=7\ntitle A "), std::string::npos)
        << text;
    const auto reading = document::readTapeText(text);
    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.tapes.size(), 1u);
    EXPECT_EQ(reading.tapes[0].cover, "mixes/art cover.jpg");
    EXPECT_EQ(reading.tapes[0].link, "https://example.org/mix?id=7");
    // Without a cover or link the fields come back with no value, so an absent one is not turned
    // into an empty string.
    const auto without = document::readTapeText(document::writeTapeText({sampleTape()}));
    ASSERT_EQ(without.tapes.size(), 1u);
    EXPECT_FALSE(without.tapes[0].cover);
    EXPECT_FALSE(without.tapes[0].link);
}

// A text is one line however it comes: Unicode line breaks (which a drawing
// would break into lines) and control characters become spaces, both when
// written and when read from a tape text made by anyone.
TEST(TapeText, LineBreaksInTextsAreSpaces) {
    // Each character becomes one space, so two separators give two. In UTF-8 U+2028 takes three
    // bytes and shares its first two with U+2027; a check that stopped at those would destroy the
    // hyphenation point.
    const std::pair<std::string, std::string> cases[] = {
        {"Side\u2028Long\u2029Suite", "Side Long Suite"},
        {"Next\u0085Line", "Next Line"},
        {"Carriage\rReturn\x7F", "Carriage Return "},
        {"\u2028\u2028", "  "},
        {"Caf\u00e9 \u2027 dot", "Caf\u00e9 \u2027 dot"},  // the hyphenation point beside them stays
    };
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(shown);
        document::Tape tape;
        tape.name = "t";
        tape.group = text;
        tape.sides[0].title = text;
        tape.sides[1].tracks = {{text, 1}};
        const std::string written = document::writeTapeText({tape});
        EXPECT_EQ(written, "cassfold-tapes 1\ntape t\ngroup " + shown + "\ntitle A " + shown + "\ntitle B \ntrack B 1 " +
                               shown + "\nend\n");
        // Built by hand from the raw text, so the reader has to replace the characters itself and
        // cannot lean on the writer. It also leaves out "title B", which the reader accepts.
        const auto read = document::readTapeText("cassfold-tapes 1\ntape t\ngroup " + text + "\ntitle A " + text +
                                                 "\ntrack B 1 " + text + "\nend\n");
        ASSERT_EQ(read.error, "");
        ASSERT_EQ(read.tapes.size(), 1u);
        EXPECT_EQ(read.tapes[0].group, shown);
        EXPECT_EQ(read.tapes[0].sides[0].title, shown);
        ASSERT_EQ(read.tapes[0].sides[1].tracks.size(), 1u);
        EXPECT_EQ(read.tapes[0].sides[1].tracks[0].text, shown);
    }
}

TEST(TapeText, BadTextsNameTheLine) {
    struct BadCase {
        const char* text;
        const char* error;
    };
    // The line named is the one with the bad record; for a tape without an end it is the last line
    // of the text. "-" alone is a missing time, but "-5" is refused, as is the clock form "3:45".
    // "end" takes nothing after it, so "end x" is an unknown record.
    const BadCase cases[] = {
        {"", "line 1: not a tape text: the first line is not 'cassfold-tapes 1'"},
        {"cassfold-tapes 2\n", "line 1: not a tape text: the first line is not 'cassfold-tapes 1'"},
        {"cassfold-tapes 1\ntitle A x\n", "line 2: a record outside a tape: 'title A x'"},
        {"cassfold-tapes 1\ntape t\ntitle A x\n", "line 3: the tape 't' has no end"},
        {"cassfold-tapes 1\ntape t\ntrak A - x\nend\n", "line 3: unknown record 'trak'"},
        {"cassfold-tapes 1\ntape t\ntitle C x\nend\n", "line 3: side 'C' is neither A nor B"},
        {"cassfold-tapes 1\ntape t\ntrack A 3:45 x\nend\n",
         "line 3: the time '3:45' is not a number of seconds or -"},
        {"cassfold-tapes 1\ntape t\ntrack A -5 x\nend\n", "line 3: the time '-5' is not a number of seconds or -"},
        {"cassfold-tapes 1\ntape t\nend x\nend\n", "line 3: unknown record 'end'"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto reading = document::readTapeText(c.text);
        EXPECT_EQ(reading.error, c.error);
        // An error gives no tapes at all, not even the one begun before the bad line.
        EXPECT_TRUE(reading.tapes.empty());
    }
}

TEST(TapeText, NoTapesIsAnEmptyRun) {
    const auto reading = document::readTapeText("cassfold-tapes 1\n");
    EXPECT_EQ(reading.error, "");
    EXPECT_TRUE(reading.tapes.empty());
}

}  // namespace
