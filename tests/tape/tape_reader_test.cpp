/*
 * Checks readSideFile(), which turns the bytes of one file into sides of a document::Tape, and
 * readTape(), which opens the named files and joins them into one tape. Bytes come from in-memory
 * fakes whose read size and failure can be set. Group, cover and link lines go to the tape, a side
 * switch sends the following lines to side B, and a side's first remaining line is its title.
 * readSideFile() reports line numbers and read errors in a SideFileReading, while readTape()
 * returns a tape or an error text and puts remarks in notes.
 */
#include "tape/tape_reader.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace {

constexpr std::size_t kBlock = 4096;

// A tape's sides as lines: "A title: text", "A: text", "B title: text", "B: text".
std::vector<std::string> linesOf(const document::Tape& tape) {
    std::vector<std::string> lines;
    for (int side = kTapeSideA; side < kTapeSides; ++side) {
        const document::TapeSide& shown = tape.sides[static_cast<std::size_t>(side)];
        const std::string name = side == kTapeSideA ? "A" : "B";
        // File lines count from 1, so a titleLine of 0 means the side was not read. A side that
        // was read with an empty title still gives its "title: " line, which is how an empty file
        // differs from a missing side.
        if (shown.titleLine == 0 && shown.tracks.empty()) continue;
        lines.push_back(name + " title: " + shown.title);
        // Uses the line as written, so the times split off into seconds remain visible in the
        // expected lists.
        for (const document::TapeTrack& track : shown.tracks) lines.push_back(name + ": " + track.written);
    }
    return lines;
}

struct Read {
    document::Tape tape;
    SideFileReading reading;
};

// The defaults stand for the plain case: a side-A file, its charset found automatically, whole
// blocks and no failure. A nonzero readError is the errno the source reports once its bytes have
// been given.
Read readBytes(const std::string& bytes, int side = kTapeSideA, Charset charset = Charset::automatic,
               std::size_t chunk = kBlock, int readError = 0) {
    MemoryByteSource source(bytes, chunk, readError);
    Read read;
    read.reading = readSideFile(source, charset, side, read.tape);
    return read;
}

// A file that ends in a line feed has an empty last line, as the label has always had.
TEST(TapeReader, DirectivesPlaceTheLines) {
    struct WalkCase {
        const char* name;
        std::string text;
        int side;
        std::vector<std::string> lines;
        // No value means no group line, while an empty string is a group line whose name is empty.
        std::optional<std::string> group;
        SideFileEnd end;
    };
    // "/group" alone takes the next line as the name, whatever it says; as the last line it has no
    // name to take and stays a track. In "/group X\n/group Y\nTitle\n" the second directive
    // therefore becomes the title, and "Title" a track. In "Title\n/sideb\n" the empty line after
    // the last line feed becomes side B's title, so side B exists without tracks.
    const WalkCase cases[] = {
        {"title and tracks", "Title\none\ntwo\n", kTapeSideA, {"A title: Title", "A: one", "A: two", "A: "}, {},
         SideFileEnd::oneSide},
        {"a side-B file", "Title\none\n", kTapeSideB, {"B title: Title", "B: one", "B: "}, {}, SideFileEnd::oneSide},
        {"two-line group", "/group\nThe Band\nTitle\none\n", kTapeSideA, {"A title: Title", "A: one", "A: "},
         "The Band", SideFileEnd::oneSide},
        {"one-line group, any case", "/GROUP The Band\nTitle\n", kTapeSideA, {"A title: Title", "A: "}, "The Band",
         SideFileEnd::oneSide},
        {"an empty one-line group is a name", "/group \nTitle", kTapeSideA, {"A title: Title"}, "",
         SideFileEnd::oneSide},
        {"the last group wins", "Title\n/group One\nx\n/group Two\ny", kTapeSideA, {"A title: Title", "A: x", "A: y"},
         "Two", SideFileEnd::oneSide},
        {"side switch", "A side\none\n/SideB\nB side\ntwo\n", kTapeSideA,
         {"A title: A side", "A: one", "B title: B side", "B: two", "B: "}, {}, SideFileEnd::switchedToSideB},
        {"no switch in a side-B file", "B side\n/sideb\n", kTapeSideB, {"B title: B side", "B: /sideb", "B: "}, {},
         SideFileEnd::oneSide},
        {"group as the last line keeps its text", "Title\n/group", kTapeSideA, {"A title: Title", "A: /group"}, {},
         SideFileEnd::oneSide},
        {"switch on the last line: side B has an empty title", "Title\n/sideb\n", kTapeSideA,
         {"A title: Title", "B title: "}, {}, SideFileEnd::switchedToSideB},
        {"a directive right after a group line is text", "/group X\n/group Y\nTitle\n", kTapeSideA,
         {"A title: /group Y", "A: Title", "A: "}, "X", SideFileEnd::oneSide},
        {"UTF-8 passes through", "/group Les Équipes\n夏の夜\n", kTapeSideA, {"A title: 夏の夜", "A: "}, "Les Équipes",
         SideFileEnd::oneSide},
        {"an empty file has one empty title", "", kTapeSideA, {"A title: "}, {}, SideFileEnd::oneSide},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Read read = readBytes(c.text, c.side);
        EXPECT_EQ(linesOf(read.tape), c.lines);
        EXPECT_EQ(read.tape.group, c.group);
        EXPECT_EQ(read.reading.end, c.end);
        EXPECT_EQ(read.reading.readError, "");
    }
}

// "/cover FILE" and "/link URL" lines are no tracks wherever they stand,
// right after a group line too, as the importer writes them; the last wins.
TEST(TapeReader, CoverAndLinkLinesAreTheTapesNotTracks) {
    struct LineCase {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
        std::optional<std::string> cover, link;
    };
    // The word must be followed by a space and some text: "/cover " stays a track, unlike "/group
    // ", which names an empty group. Taking a line out does not use up the title, so with "/cover
    // c.webp" first, "Title" is still the title. Cover and link are replaced independently, which
    // leaves y.jpg and b in the third case.
    const LineCase cases[] = {
        {"after the group, as imported", "Title\n/group Band\n/cover mix-cover.jpg\none\n",
         {"A title: Title", "A: one", "A: "}, "mix-cover.jpg", {}},
        {"any case, among the tracks", "Title\none\n/COVER art.png\n/Link https://example.org/mix\ntwo",
         {"A title: Title", "A: one", "A: two"}, "art.png", "https://example.org/mix"},
        {"the last one wins", "Title\n/link a\n/link b\n/cover x.jpg\n/cover y.jpg", {"A title: Title"}, "y.jpg", "b"},
        {"before the title", "/cover c.webp\nTitle\n", {"A title: Title", "A: "}, "c.webp", {}},
        {"without a file it is text", "Title\n/cover\n/cover \n/link", {"A title: Title", "A: /cover", "A: /cover ", "A: /link"},
         {}, {}},
        {"a word that starts so is text", "Title\n/covers of songs", {"A title: Title", "A: /covers of songs"}, {}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Read read = readBytes(c.text);
        EXPECT_EQ(linesOf(read.tape), c.lines);
        EXPECT_EQ(read.tape.cover, c.cover);
        EXPECT_EQ(read.tape.link, c.link);
    }
}

// A cover named relative to its side file is found beside that file.
TEST(TapeReader, ACoverIsFoundBesideItsSideFile) {
    MemorySideFileSource files;
    files.add("mixes/summer.txt", "Summer\n/cover art/front.jpg\n");
    files.add("mixes/plain.txt", "Plain\n");
    files.add("here.txt", "Here\n/cover front.png\n");
    files.add("abs.txt", "Abs\n/cover /srv/covers/a.jpg\n");
    // A relative cover is joined to the folder of the file that names it: "mixes/" and
    // "art/front.jpg" give "mixes/art/front.jpg". A side file without a folder leaves the name as
    // it is, and an absolute path is kept.
    const std::pair<std::vector<std::string>, std::optional<std::string>> cases[] = {
        {{"mixes/summer.txt"}, "mixes/art/front.jpg"},
        {{"here.txt"}, "front.png"},
        {{"abs.txt"}, "/srv/covers/a.jpg"},
        {{"mixes/plain.txt"}, std::nullopt},
        // Side B's file names none: side A's stands, found beside side A's file.
        {{"mixes/summer.txt", "mixes/plain.txt"}, "mixes/art/front.jpg"},
    };
    for (const auto& [names, cover] : cases) {
        SCOPED_TRACE(names.front());
        std::vector<std::string> notes;
        // Nothing is added to files under the cover names, so the path is worked out from the
        // names alone, without opening the picture.
        const std::expected<document::Tape, std::string> tape = readTape(names, Charset::automatic, files, notes);
        ASSERT_TRUE(tape) << tape.error();
        EXPECT_EQ(tape->cover, cover);
    }
}

// Every line of a side file as the reader gives them, each in its file line,
// whole blocks as a file gives them and short reads as a pipe may.
TEST(TapeReader, ReadsTheLinesInTextMode) {
    // 255 characters is the most one line can hold; the cases below stand just at that limit or
    // past it.
    const std::string line255(255, 'm');
    struct LineCase {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;  // the title first
        // Two lines share a number when one long file line was cut into pieces.
        std::vector<int> numbers;        // each one's file line
    };
    const std::vector<LineCase> cases = {
        {"plain lines", "one\ntwo\n", {"one", "two", ""}, {1, 2, 3}},
        {"crlf line ends", "one\r\ntwo\r\n", {"one", "two", ""}, {1, 2, 3}},
        {"lone carriage returns dropped", "a\rb\r\rc\r", {"abc"}, {1}},
        {"control-z ends the file", "before\x1a" "after\r\nmore\n", {"before"}, {1}},
        {"control-z after the last line", "last\r\n\x1a" "junk", {"last", ""}, {1, 2}},
        {"a tab becomes spaces to the next stop", "ab\tc\r\n\td", {"ab      c", "        d"}, {1, 2}},
        {"a line is cut at a NUL", std::string("a\0b\nc", 5), {"a", "c"}, {1, 2}},
        {"a 300-character line comes as 255 and 45 on one file line", std::string(300, 'x') + "\nnext",
         {std::string(255, 'x'), std::string(45, 'x'), "next"}, {1, 1, 2}},
        {"255 characters leave their line feed as an empty line", line255 + "\nx", {line255, "", "x"}, {1, 1, 2}},
        {"255 characters at the very end are followed by an empty line", line255, {line255, ""}, {1, 1}},
        {"the limit counts characters, not bytes", "T\n" + [] {
             std::string s;
             for (int i = 0; i < 255; ++i) s += "é";
             return s;
         }() + "é",
         {"T", [] {
              std::string s;
              for (int i = 0; i < 255; ++i) s += "é";
              return s;
          }(), "é"},
         {1, 2, 2}},
        {"crlf split across a block boundary", std::string(kBlock - 2, '\r') + "a\r\nb", {"a", "b"}, {1, 2}},
    };
    // With whole blocks, the last case puts kBlock - 2 carriage returns, "a" and one more in the
    // first read and the line feed in the second. The smaller sizes cut line ends and two-byte
    // characters apart at many other places.
    for (const std::size_t chunk : {kBlock, std::size_t{1}, std::size_t{3}}) {
        for (const LineCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(chunk));
            const Read read = readBytes(c.bytes, kTapeSideA, Charset::automatic, chunk);
            const document::TapeSide& side = read.tape.sides[kTapeSideA];
            // The title is put first because it is cut from the file like any other line, so the
            // line rules have to hold for it too.
            std::vector<std::string> lines{side.title};
            std::vector<int> numbers{side.titleLine};
            for (const document::TapeTrack& track : side.tracks) {
                lines.push_back(track.written);
                numbers.push_back(track.line);
            }
            EXPECT_EQ(lines, c.lines);
            EXPECT_EQ(numbers, c.numbers);
            // lineCount is the file line reached, not the number of pieces: the 300-character case
            // gives three lines but a count of 2.
            EXPECT_EQ(read.reading.lineCount, c.numbers.back());
        }
    }
}

TEST(TapeReader, SaysWhereTheDirectivesStand) {
    const Read read = readBytes("A\n/group\nBand\none\n/sideb\nB\n");
    EXPECT_EQ(read.reading.groupLine, 3);
    EXPECT_EQ(read.reading.switchLine, 5);
    // The text has six line feeds, and the empty line after the last one is counted as the
    // seventh.
    EXPECT_EQ(read.reading.lineCount, 7);
    EXPECT_EQ(read.tape.sides[kTapeSideB].titleLine, 6);
    const Read plain = readBytes("A\none");
    // Real lines start at 1, so 0 can stand for a directive that never came.
    EXPECT_EQ(plain.reading.groupLine, 0);
    EXPECT_EQ(plain.reading.switchLine, 0);
}

TEST(TapeReader, AReadErrorKeepsTheLinesBeforeIt) {
    for (const std::size_t chunk : {kBlock, std::size_t{1}}) {
        SCOPED_TRACE(chunk);
        const Read read = readBytes("Title\r\nTrack", kTapeSideA, Charset::automatic, chunk, EIO);
        EXPECT_EQ(read.reading.readError, std::strerror(EIO));
        // "Track" has no line end when the error comes, yet it is kept. readSideFile() leaves the
        // judgement to its caller: the error is in readError beside the lines, and readTape()
        // turns it into a failure.
        EXPECT_EQ(linesOf(read.tape), (std::vector<std::string>{"A title: Title", "A: Track"}));
    }
}

TEST(TapeReader, ReadsTheCharsetAndTellsWindows1252Apart) {
    // The same letter is byte 0x82 in PC437 and 0xE9 in Latin-1, so a charset that was ignored
    // would show in the title.
    EXPECT_EQ(readBytes("Caf\x82", kTapeSideA, Charset::cp437).tape.sides[0].title, "Café");
    EXPECT_EQ(readBytes("Caf\xe9", kTapeSideA, Charset::latin1).tape.sides[0].title, "Café");
    // The literal is split before the last "e" because that letter is a hex digit and would join
    // the escape. The flag is a hint from readSideFile(); acting on it is left to readTape().
    const Read windows = readBytes("Caf\xe9 au lait\nCr\xe8me br\xfbl\xe9" "e\n");
    EXPECT_TRUE(windows.reading.looksLikeWindows1252);
    EXPECT_FALSE(readBytes("Caf\xc3\xa9\n").reading.looksLikeWindows1252);
}

// Whether times are split off is decided for the side as a whole. Here two of the three named
// lines end in a time, which is enough; in the second text one of three is too few, so "9:30"
// stays part of the name.
TEST(TapeReader, SplitsTimesOffByTheHalfRule) {
    const Read timed = readBytes("T\nOne 4:42\nTwo - 3:05\nThree\n");
    const std::vector<document::TapeTrack>& tracks = timed.tape.sides[0].tracks;
    // The fourth track is the empty line after the last line feed.
    ASSERT_EQ(tracks.size(), 4u);
    EXPECT_EQ(tracks[0].text, "One");
    // 4:42 is 4 * 60 + 42 = 282 seconds, and 3:05 below is 185. The dash before "3:05" goes with
    // the time, while written keeps the line whole.
    EXPECT_EQ(tracks[0].seconds, 282);
    EXPECT_EQ(tracks[0].written, "One 4:42");
    EXPECT_EQ(tracks[1].text, "Two");
    EXPECT_EQ(tracks[1].seconds, 185);
    EXPECT_EQ(tracks[2].text, "Three");
    EXPECT_EQ(tracks[2].seconds, std::nullopt);
    // Too few times: every line is a name as written.
    const Read untimed = readBytes("T\nMeet Me at 9:30\nTwo\nThree\n");
    EXPECT_EQ(untimed.tape.sides[0].tracks[0].text, "Meet Me at 9:30");
    EXPECT_EQ(untimed.tape.sides[0].tracks[0].seconds, std::nullopt);
}

// The second file has fewer tracks than the first, so tracks that were merely overwritten in place
// would leave "Old two 3:00" behind.
TEST(TapeReader, ASideReadAgainIsReplacedWhole) {
    document::Tape tape;
    MemoryByteSource first("B\nOld one\nOld two 3:00");
    readSideFile(first, Charset::automatic, kTapeSideB, tape);
    MemoryByteSource second("New B\nNew");
    readSideFile(second, Charset::automatic, kTapeSideB, tape);
    EXPECT_EQ(linesOf(tape), (std::vector<std::string>{"B title: New B", "B: New"}));
}

TEST(TapeReader, ReadsATapeFromItsSideFiles) {
    MemorySideFileSource files;
    files.add("a.txt", "Side A\n/group Band\nOne 1:00\n");
    files.add("b.txt", "Side B\nTwo 2:00");
    files.add("both.txt", "Both A\n/sideb\nBoth B\n");
    files.add("bad.txt", "Bad");
    // The file opens and gives its three bytes before it fails, which takes the read-error path
    // and not the open-error path.
    files.failAfterBytes("bad.txt", EIO);
    struct TapeCase {
        const char* name;
        std::vector<std::string> names;
        std::vector<std::string> lines;
        // Left empty where the tape is expected to be read.
        std::string error{};
    };
    // Both kinds of failure name the file, but in different forms: an open failure says "cannot
    // open side file" first, a read failure begins with the name. A missing second file fails the
    // whole tape, although side A could be read.
    const std::vector<TapeCase> cases = {
        {"two files", {"a.txt", "b.txt"}, {"A title: Side A", "A: One 1:00", "A: ", "B title: Side B", "B: Two 2:00"}},
        {"a side-A file that switches: the second file is not read", {"both.txt", "b.txt"},
         {"A title: Both A", "B title: Both B", "B: "}},
        {"side A alone", {"a.txt"}, {"A title: Side A", "A: One 1:00", "A: "}},
        {"a file that cannot be opened", {"a.txt", "missing.txt"}, {}, "cannot open side file missing.txt: No such file or directory"},
        {"a file that cannot be read", {"bad.txt"}, {}, std::string("bad.txt: read error: ") + std::strerror(EIO)},
    };
    for (const TapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> notes;
        const std::expected<document::Tape, std::string> tape = readTape(c.names, Charset::automatic, files, notes);
        // Checked ahead of the error branch, so a failed read must leave no notes either.
        EXPECT_EQ(notes, std::vector<std::string>{});
        if (!c.error.empty()) {
            ASSERT_FALSE(tape);
            EXPECT_EQ(tape.error(), c.error);
            continue;
        }
        ASSERT_TRUE(tape) << tape.error();
        // The tape is named after its first file, also when side B comes from another.
        EXPECT_EQ(tape->name, c.names.front());
        EXPECT_EQ(linesOf(*tape), c.lines);
    }
    std::vector<std::string> notes;
    EXPECT_EQ(readTape(std::vector<std::string>{"both.txt", "b.txt"}, Charset::automatic, files, notes)->group,
              std::nullopt);
}

// A card shows characters: a file that automatic reading takes as PC437 but
// that reads as Windows-1252 is read as Windows-1252, and said so; a
// character set named on the command line is taken as it is.
TEST(TapeReader, ACardReadsAWindows1252FileAsWindows1252) {
    // The cp1252 literals are split where the next character is a hex digit, as in \x80" "5, so
    // that it does not become part of the escape.
    MemorySideFileSource files;
    // "Caf\xe9 Mix \x93Sommer\x94", "Les Fr\xe8res \x96 Live \x80 5", in Windows-1252.
    files.add("cp1252.txt", "Caf\xe9 Mix \x93Sommer\x94\n/group Les Fr\xe8res\nD\xe9j\xe0 Vu \x96 Live \x80" "5 3:00\n");
    files.add("utf8.txt", "Side B \xc3\xa9t\xc3\xa9\n/group Others\nTrack 2:00\n");
    files.add("plain-b.txt", "Plain B\nTrack 2:00\n");
    files.add("cp1252-b.txt", "Face B \xe9t\xe9\nS\xe9" "ance 2:00\n");
    struct Case {
        const char* what;
        std::vector<std::string> names;
        Charset charset;
        std::vector<std::string> lines;
        std::string group;
        std::vector<std::string> notes;
    };
    // The note begins with the file's name, put in front by the cases, so that with two files it
    // is clear which one was read differently.
    const std::string note = ": looks like Windows-1252, so the card reads it so; --charset=cp437 reads its bytes as PC437";
    // Naming cp1252 gives the same lines as automatic but no note, since nothing was chosen on the
    // user's behalf. Naming cp437 keeps its reading even where it looks odd: byte 0xE9 becomes "Θ"
    // and 0x80 becomes "Ç". In the last case the choice is made per file: the UTF-8 file is read
    // as such and brings no note, and the other one is read as Windows-1252.
    const Case cases[] = {
        {"automatic", {"cp1252.txt", "plain-b.txt"}, Charset::automatic,
         {"A title: Café Mix “Sommer”", "A: Déjà Vu – Live €5 3:00", "A: ", "B title: Plain B", "B: Track 2:00",
          "B: "},
         "Les Frères", {"cp1252.txt" + note}},
        {"named as Windows-1252", {"cp1252.txt", "plain-b.txt"}, Charset::cp1252,
         {"A title: Café Mix “Sommer”", "A: Déjà Vu – Live €5 3:00", "A: ", "B title: Plain B", "B: Track 2:00",
          "B: "},
         "Les Frères", {}},
        {"named as PC437", {"cp1252.txt", "plain-b.txt"}, Charset::cp437,
         {"A title: CafΘ Mix ôSommerö", "A: DΘjα Vu û Live Ç5 3:00", "A: ", "B title: Plain B", "B: Track 2:00", "B: "},
         "Les FrΦres", {}},
        {"the side-B file alone, and the group of the first kept", {"utf8.txt", "cp1252-b.txt"}, Charset::automatic,
         {"A title: Side B été", "A: Track 2:00", "A: ", "B title: Face B été", "B: Séance 2:00", "B: "}, "Others",
         {"cp1252-b.txt" + note}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list per case, so the comparison below also catches a note that should not be
        // there.
        std::vector<std::string> notes;
        const std::expected<document::Tape, std::string> tape = readTape(c.names, c.charset, files, notes);
        ASSERT_TRUE(tape) << tape.error();
        EXPECT_EQ(linesOf(*tape), c.lines);
        // Holds when the second file names no group of its own, and shows that the group is
        // decoded with the same charset as the lines.
        EXPECT_EQ(tape->group, c.group);
        EXPECT_EQ(notes, c.notes);
    }
}

}  // namespace
