/*
 * Checks how a CUE sheet becomes a track list with lengths. A test stores the sheet in memory and
 * gives the length of each audio file it names through the tag table; CueReader parses the sheet
 * with libcue and works out track lengths from the indexes and those file lengths. What libcue
 * prints is replaced by a scripted capture. The last test also runs importSources, which puts a
 * limit on lengths that the reader itself does not.
 */
#include "import/cue_reader.h"

#include <gtest/gtest.h>

#include "import/source_import.h"
#include "support/import_fakes.h"

namespace {

class CueReaderTest : public ::testing::Test {
protected:
    MemoryFileSystem files_;
    TableAudioTagReader audio_;
    ScriptedErrorCapture capture_;
    ImportContext context_{files_, audio_, capture_, {}};
};

// Index times are minutes, seconds and frames, 75 frames to a second, and start again from zero in
// the second file. Track 2 has both an INDEX 00 and an INDEX 01, and only track 2 names its own
// performer.
constexpr const char* kTwoFileSheet = R"(REM DATE 1987
PERFORMER "The Night Rollers"
TITLE "Live at the Roxy"
FILE "side one.flac" WAVE
  TRACK 01 AUDIO
    TITLE "Midnight Highway"
    INDEX 01 00:00:00
  TRACK 02 AUDIO
    TITLE "Coastline"
    PERFORMER "Guest Star"
    INDEX 00 04:10:00
    INDEX 01 04:12:37
  TRACK 03 AUDIO
    TITLE "Radio Silence"
    INDEX 01 09:00:00
FILE "side two.wav" WAVE
  TRACK 04 AUDIO
    TITLE "Paper Moon"
    INDEX 01 00:00:00
)";

TEST_F(CueReaderTest, LengthsRunFromIndexOneToTheNextAndTheLastToTheFilesEnd) {
    files_.add("rip/live.cue", kTwoFileSheet);
    // Audio names in the sheet are looked up beside the sheet, hence the rip folder in these
    // paths. This file lasts 12:30.
    audio_.add("rip/side one.flac", audioTrack("", "", 12 * 60 + 30));
    audio_.add("rip/side two.wav", audioTrack("", "", 200));
    const std::expected<TrackList, std::string> list = CueReader().read("rip/live.cue", context_);
    ASSERT_TRUE(list) << list.error();
    EXPECT_EQ(list->name, "Live at the Roxy");
    EXPECT_EQ(list->albumArtist, "The Night Rollers");
    ASSERT_EQ(list->tracks.size(), 4u);
    EXPECT_EQ(list->tracks[0].title, "Midnight Highway");
    // Track 2 starts at its INDEX 01, 4:12 and 37 of 75 frames (rounded
    // down), not at its INDEX 00; it runs 4:47 and 38 frames (rounded up).
    EXPECT_EQ(list->tracks[0].seconds, 4 * 60 + 12);
    EXPECT_EQ(list->tracks[1].artist, "Guest Star");
    EXPECT_EQ(list->tracks[1].seconds, 4 * 60 + 48);
    // Track 3 is the last in its file, so it runs from 9:00 to the file's end at 12:30, which is
    // 3:30. The next track's index belongs to another file and must not be used.
    EXPECT_EQ(list->tracks[2].seconds, 3 * 60 + 30);
    EXPECT_EQ(list->tracks[3].title, "Paper Moon");
    EXPECT_EQ(list->tracks[3].seconds, 200);
    EXPECT_EQ(list->tracks[3].number, 4);
    EXPECT_TRUE(context_.notes.empty());
    // The whole read starts the capture just once, though the sheet names two audio files.
    EXPECT_EQ(capture_.starts(), 1);
}

TEST_F(CueReaderTest, AnUnreadableAudioFileLeavesItsLastTrackWithoutALength) {
    files_.add("live.cue", kTwoFileSheet);
    audio_.add("side two.wav", audioTrack("", "", 200));
    // Tracks 1 and 2 end where the next index begins and so keep their lengths. Track 3 needs this
    // file's end, which is now unknown; the read still succeeds, with a note.
    audio_.addBroken("side one.flac", "No such file or directory");
    const std::expected<TrackList, std::string> list = CueReader().read("live.cue", context_);
    ASSERT_TRUE(list) << list.error();
    ASSERT_EQ(list->tracks.size(), 4u);
    EXPECT_TRUE(list->tracks[1].seconds);
    EXPECT_FALSE(list->tracks[2].seconds);
    EXPECT_EQ(context_.notes, (std::vector<std::string>{
                                  "live.cue: side one.flac: No such file or directory; the last track of this file "
                                  "is kept without a length"}));
}

TEST_F(CueReaderTest, ASheetLibcueRefusesGivesItsMessage) {
    files_.add("bad.cue", "FILE \"x.wav\" WAVE\n  TRACK 01 AUDIO\n  NONSENSE\n");
    // libcue itself must refuse this sheet; the capture only supplies the text of its messages.
    ScriptedErrorCapture messages("bad character 'N'\n7: syntax error\n");
    // A context of its own, because the fixture's is bound to a capture without messages.
    ImportContext context{files_, audio_, messages, {}};
    const std::expected<TrackList, std::string> list = CueReader().read("bad.cue", context);
    ASSERT_FALSE(list);
    // Of the two captured lines only the last is used, and its leading line number is cut off.
    EXPECT_EQ(list.error(), "not a valid CUE sheet (libcue: syntax error)");
}

TEST_F(CueReaderTest, ASheetWithoutTracksCannotBeRead) {
    for (const char* sheet : {"TITLE \"Nothing\"\n", "FILE \"x.wav\" WAVE\n", ""}) {
        files_.add("empty.cue", sheet);
        const std::expected<TrackList, std::string> list = CueReader().read("empty.cue", context_);
        ASSERT_FALSE(list) << sheet;
        // Either refusal will do: the sheet may fail to parse, or parse and turn out to have no
        // tracks. Calling rfind from position 0 tests whether the error begins with the text, so a
        // libcue message after it does not matter.
        EXPECT_EQ(list.error().rfind("not a valid CUE sheet", 0) == 0 || list.error() == "a CUE sheet without tracks",
                  true)
            << list.error();
    }
}

// Two indexes far apart: the sheet says track 1 runs 24:45:00, more than a
// track line holds. The reader gives it as the sheet says; the import keeps
// the track without a length and says so.
TEST_F(CueReaderTest, ASpanLongerThanATrackLineHoldsIsKeptWithoutALengthWithANote) {
    constexpr const char* kSheet = "FILE \"tape.flac\" WAVE\n"
                                   "  TRACK 01 AUDIO\n    TITLE \"Drone\"\n    INDEX 01 15:00:00\n"
                                   "  TRACK 02 AUDIO\n    TITLE \"Coda\"\n    INDEX 01 1500:00:00\n";
    files_.add("rip/far.cue", kSheet);
    // The file lasts 90,060 seconds and track 2 starts at minute 1500, which is second 90,000, so
    // 60 seconds are left for it.
    audio_.add("rip/tape.flac", audioTrack("", "", 25 * 3600 + 60));
    const std::expected<TrackList, std::string> read = CueReader().read("rip/far.cue", context_);
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->tracks.size(), 2u);
    // 90,000 - 900 gives 89,100 seconds, which is 24:45:00. The reader passes it on uncut.
    EXPECT_EQ(read->tracks[0].seconds, 1500 * 60 - 15 * 60);
    EXPECT_EQ(read->tracks[1].seconds, 60);

    // The context is used for a second read, so notes from the first must go before the count
    // below can stand for the import alone.
    context_.notes.clear();
    const ImportedSources imported = importSources({"rip/far.cue"}, context_);
    ASSERT_TRUE(imported.failures.empty());
    ASSERT_EQ(imported.lists.size(), 1u);
    const TrackList& list = imported.lists.front();
    ASSERT_EQ(list.tracks.size(), 2u);
    EXPECT_EQ(list.tracks[0].title, "Drone");
    // Only the length is dropped: the track keeps its place and title, and the import does not
    // count as failed.
    EXPECT_FALSE(list.tracks[0].seconds);
    EXPECT_EQ(list.tracks[1].seconds, 60);
    ASSERT_EQ(context_.notes.size(), 1u);
    EXPECT_EQ(context_.notes[0], "rip/far.cue: Drone: 24:45:00 is longer than a track line holds (9:59:59), kept without a length");
}

}  // namespace
