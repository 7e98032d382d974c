// The side files' text, the tape's titles and group, and writing the files.

#include <gtest/gtest.h>

#include "import/side_file_output.h"
#include "import/side_file_text.h"
#include "import/tape_layout.h"
#include "import/source_text.h"
#include "tape/track_time.h"
#include "support/import_fakes.h"

namespace {

// Adds the album tags to a track from audioTrack. The group test needs them, as a track's album
// artist can differ from its artist.
ImportedTrack albumTrack(std::string title, std::string artist, int seconds, std::string album,
                         std::string albumArtist) {
    ImportedTrack track = audioTrack(std::move(title), std::move(artist), seconds);
    track.album = std::move(album);
    track.albumArtist = std::move(albumArtist);
    return track;
}

// The artist stands before the title unless it equals the group given. With no group "Band" is
// named too, and a blank artist is left out together with its dash.
TEST(SideFileText, TrackLinesNameTheArtistUnlessItIsTheGroups) {
    struct LineCase {
        ImportedTrack track;
        const char* group;
        const char* line;
    };
    ImportedTrack unknownLength = audioTrack("No Length", "Band", 0);
    unknownLength.seconds.reset();
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and behind an hour the minutes take two
    // digits: 1:02:05. A title with nothing left after cleaning gives way to the artist, or to
    // Untitled when there is none.
    const LineCase cases[] = {
        {audioTrack("Coastline", "Band", 282), "Band", "Coastline 4:42"},
        {audioTrack("Coastline", "Guest", 282), "Band", "Guest - Coastline 4:42"},
        {audioTrack("Coastline", "", 59), "", "Coastline 0:59"},
        {audioTrack("Long Suite", "Band", 3725), "", "Band - Long Suite 1:02:05"},
        {unknownLength, "", "Band - No Length"},
        {audioTrack("Two\nLines\tTabbed", "", 60), "", "Two Lines Tabbed 1:00"},
        {audioTrack(" \x1a\n", " ", 83), "", "Untitled 1:23"},
        {audioTrack("", "Only Artist", 83), "", "Only Artist 1:23"},
        {audioTrack("-", "", 91), "", "Untitled 1:31"},
        {audioTrack("B -", "A -", 91), "", "A - - B 1:31"},
        {audioTrack("/sideb", "", 0), "", "/sideb 0:00"},
        {audioTrack("/SIDEB", "", 0), "", "/SIDEB 0:00"},
    };
    for (const LineCase& c : cases) EXPECT_EQ(trackLine(c.track, c.group), c.line) << c.line;

    ImportedTrack directive = audioTrack("/group", "", 0);
    // Without a time the line is the title alone, so a bare /sideb would be read as the directive
    // and needs the space in front. With 0:00 behind it, as in the cases above, it does not.
    directive.seconds.reset();
    EXPECT_EQ(trackLine(directive, ""), " /group");
    directive.title = "/Group The Fakes";
    EXPECT_EQ(trackLine(directive, ""), " /Group The Fakes");
    directive.title = "/sideb";
    EXPECT_EQ(trackLine(directive, ""), " /sideb");
    // The directive has to be the whole word, so a longer word that begins with it is left as it
    // is.
    directive.title = "/groupie";
    EXPECT_EQ(trackLine(directive, ""), "/groupie");
}

TEST(SideFileText, TwoFilesOrOneWithSideB) {
    TapeContent tape;
    tape.group = "The Night Rollers";
    tape.sideA = {"Summer Drive", {audioTrack("Midnight Highway", "The Night Rollers", 245),
                                   audioTrack("Coastline", "Guest", 282)}};
    tape.sideB = {"Summer Drive - Side B", {audioTrack("Radio Silence", "The Night Rollers", 3600)}};
    EXPECT_EQ(sideAText(tape), "Summer Drive\n/group The Night Rollers\nMidnight Highway 4:05\nGuest - Coastline 4:42\n");
    EXPECT_EQ(sideBText(tape), "Summer Drive - Side B\nRadio Silence 1:00:00\n");
    // The single file is the two texts above joined by a /sideb line, so a change to either side's
    // text shows up here too.
    EXPECT_EQ(oneFileText(tape), "Summer Drive\n/group The Night Rollers\nMidnight Highway 4:05\n"
                                 "Guest - Coastline 4:42\n/sideb\nSummer Drive - Side B\nRadio Silence 1:00:00\n");
    // With the group gone no /group line is written, so the one found at the start can only be the
    // title, kept as text by the space before it.
    tape.group.clear();
    tape.sideA.title = "/group";
    EXPECT_EQ(sideAText(tape).substr(0, 8), " /group\n");
}

TEST(SideFileText, CassfoldReadsBackEveryLengthAndTheTotalToTheSecond) {
    // Titles that end in digits, dashes or something like a time of their own.
    SideContent side{"Times", {audioTrack("Track 2", "Band", 59), audioTrack("Meet Me at 9:30", "Guest", 3599),
                               audioTrack("A - B -", "", 3600), audioTrack("(1:00)", "", 61),
                               audioTrack("Suite", "Band", 2 * 3600 + 5 * 60 + 7)}};
    // The lines below are views into this string, so it has to outlive them.
    const std::string text = sideFileText(side, "Band");
    std::vector<std::string_view> lines = sourceLines(text);
    lines.erase(lines.begin());  // the title
    const SideTimes times = readSideTimes(lines);
    // One row for /group and five for the tracks, so row numbers run one ahead of the positions in
    // side.tracks.
    ASSERT_EQ(times.tracks.size(), 6u);  // the /group line is no track, but is kept as a row
    long total = 0;
    std::size_t timed = 0;
    // The counter timed moves on at rows with a time, which makes it the matching position in
    // side.tracks. A track that lost its time would shift the rest and show up here or in the
    // count below.
    for (const Track& track : times.tracks) {
        if (!track.time) continue;
        EXPECT_EQ(track.time->seconds(), *side.tracks[timed].seconds) << track.name;
        total += *side.tracks[timed].seconds;
        ++timed;
    }
    EXPECT_EQ(timed, side.tracks.size());
    // 59 + 3599 + 3600 + 61 + 7507 = 14826 seconds, so a single second lost in writing or reading
    // fails the test.
    EXPECT_EQ(times.total.time.seconds(), total);
    EXPECT_EQ(times.total.untimedTracks, 0);
    // Row 2 is the second track. Its length, 59:59, is taken off the end, while the 9:30 that
    // belongs to the title stays in the name.
    EXPECT_EQ(times.tracks[2].name, "Guest - Meet Me at 9:30");
}

TEST(TapeLayout, SideBIsTitledByItsOwnAlbumOrAfterSideA) {
    TrackList first{"First Album", "Band", {albumTrack("A1", "Band", 100, "First Album", "Band"),
                                            albumTrack("A2", "Band", 100, "First Album", "Band")}};
    TrackList second{"Second Album", "Band", {albumTrack("B1", "Band", 200, "Second Album", "Band")}};
    const std::vector<TrackList> albums = {first, second};
    ASSERT_EQ(allTracks(albums).size(), 3u);

    // The positions count through all lists joined, as allTracks gives them: A1 is 0, A2 is 1 and
    // B1 is 2.
    SideSplit albumASide;
    albumASide.sideA = {0, 1};
    albumASide.sideB = {2};
    TapeContent tape = layOutTape(albums, albumASide);
    EXPECT_EQ(tape.group, "Band");
    EXPECT_EQ(tape.sideA.title, "First Album");
    EXPECT_EQ(tape.sideB.title, "Second Album");
    ASSERT_EQ(tape.sideB.tracks.size(), 1u);
    EXPECT_EQ(tape.sideB.tracks[0].title, "B1");

    // Side B now begins in the middle of the first album, so it is named after side A although the
    // second album is on it as well.
    SideSplit across;
    across.sideA = {0};
    across.sideB = {1, 2};
    EXPECT_EQ(layOutTape(albums, across).sideB.title, "First Album - Side B");

    SideSplit oneList;
    oneList.sideA = {0};
    oneList.sideB = {1};
    EXPECT_EQ(layOutTape({first}, oneList).sideB.title, "First Album - Side B");

    // Two files of one album, each a list of its own with the album's name.
    const TrackList opening{"First Album", "Band", {albumTrack("A1", "Band", 100, "First Album", "Band")}};
    const TrackList closing{"First Album", "Band", {albumTrack("A2", "Band", 100, "First Album", "Band")}};
    // Side B begins with a list of its own here, but the album has the same name as side A's, and
    // using it would give both sides one title.
    SideSplit fileASide;
    fileASide.sideA = {0};
    fileASide.sideB = {1};
    EXPECT_EQ(layOutTape({opening, closing}, fileASide).sideB.title, "First Album - Side B");
}

TEST(TapeLayout, TheGroupIsTheSharedAlbumArtistOrElseTheSharedArtist) {
    // The artists differ, Guest and Band, but the album artist is the same on both tracks and so
    // decides.
    const TrackList tagged{"Mix", "", {albumTrack("1", "Guest", 1, "", "Band"), albumTrack("2", "Band", 1, "", "Band")}};
    EXPECT_EQ(tapeGroup({tagged}), "Band");
    const TrackList oneArtist{"Mix", "", {audioTrack("1", "Solo", 1), audioTrack("2", "Solo", 1)}};
    EXPECT_EQ(tapeGroup({oneArtist}), "Solo");
    const TrackList various{"Mix", "", {audioTrack("1", "Solo", 1), audioTrack("2", "Duo", 1)}};
    EXPECT_EQ(tapeGroup({various}), "");
    // Each list agrees within itself, but the group has to hold for the whole tape, and Solo and
    // Someone Else differ.
    const TrackList other{"Other", "Someone Else", {audioTrack("3", "Someone Else", 1)}};
    EXPECT_EQ(tapeGroup({oneArtist, other}), "");
    EXPECT_EQ(tapeGroup({}), "");
}

TEST(SideFileOutput, WritesAllOrNothingAndReplacesOnlyWhenAllowed) {
    MemoryFileSystem files;
    const std::vector<NamedText> outputs = {{"mix-a.txt", "A\n"}, {"mix-b.txt", "B\n"}};
    EXPECT_EQ(writeSideFiles(files, outputs, false).status, WriteStatus::written);
    EXPECT_EQ(files.contents("mix-a.txt"), "A\n");
    EXPECT_EQ(files.contents("mix-b.txt"), "B\n");

    const std::vector<NamedText> again = {{"mix-a.txt", "new A\n"}, {"mix-b.txt", "new B\n"}};
    // The last argument allows replacing. Without it one existing file is enough to refuse the
    // whole call, and the reason names the first one in the way.
    const WriteOutcome refused = writeSideFiles(files, again, false);
    EXPECT_EQ(refused.status, WriteStatus::exists);
    EXPECT_EQ(refused.reason, "mix-a.txt exists; --force replaces it");
    EXPECT_EQ(files.contents("mix-a.txt"), "A\n");

    EXPECT_EQ(writeSideFiles(files, again, true).status, WriteStatus::written);
    EXPECT_EQ(files.contents("mix-b.txt"), "new B\n");

    // Only side B exists: nothing at all is written.
    files.remove("mix-a.txt");
    EXPECT_EQ(writeSideFiles(files, outputs, false).status, WriteStatus::exists);
    // Side A's name was free, so looking at each file just before its own turn would have left a
    // new side A behind.
    EXPECT_FALSE(files.has("mix-a.txt"));
}

// Whatever stops the second file, the first is not left: a new one goes
// again, and a file it replaced comes back as it was.
TEST(SideFileOutput, AFailedFileTakesTheNewOnesBeforeItAlong) {
    struct Case {
        const char* name;
        bool oldPair;       // mix-a.txt and mix-b.txt are there before
        bool failWriting;   // side B cannot be written at all (a full disk)
    };
    const Case cases[] = {
        {"new pair, side B not put in place", false, false},
        {"new pair, side B not written", false, true},
        {"old pair, side B not put in place", true, false},
        {"old pair, side B not written", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileSystem files;
        if (c.oldPair) {
            files.add("mix-a.txt", "old A\n");
            files.add("mix-b.txt", "old B\n");
        }
        // The two ways to fail come at different steps: the contents cannot be written at all, or
        // they are written and cannot then be put in place. The first file has to be undone after
        // either.
        if (c.failWriting) {
            files.failWrite("mix-b.txt", "No space left on device");
        } else {
            files.failCommit("mix-b.txt", "Is a directory");
        }
        // Replacing is allowed in each case; otherwise the old pair would end the call with exists
        // before side B could fail.
        const WriteOutcome failed = writeSideFiles(files, {{"mix-a.txt", "A\n"}, {"mix-b.txt", "B\n"}}, true);
        EXPECT_EQ(failed.status, WriteStatus::failed);
        EXPECT_EQ(failed.reason,
                  std::string("cannot write mix-b.txt: ") + (c.failWriting ? "No space left on device" : "Is a directory"));
        EXPECT_EQ(files.has("mix-a.txt"), c.oldPair);
        EXPECT_EQ(files.has("mix-b.txt"), c.oldPair);
        if (c.oldPair) {
            EXPECT_EQ(files.contents("mix-a.txt"), "old A\n");
            EXPECT_EQ(files.contents("mix-b.txt"), "old B\n");
        }
    }
}

}  // namespace
