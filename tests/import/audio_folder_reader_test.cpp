/*
 * Checks how a folder of audio files, or one audio file, becomes a track list. Each test puts
 * paths into a file system held in memory and tags into a table under the same paths, then calls
 * read, which joins the two through the ImportContext. The result is either a list in playing
 * order or an error text, while files that were left out are told in the context's notes.
 */
#include "import/audio_folder_reader.h"

#include <gtest/gtest.h>

#include "support/import_fakes.h"

namespace {

class AudioFolderReaderTest : public ::testing::Test {
protected:
    ImportedTrack numbered(const std::string& title, int disc, int number, int seconds) {
        ImportedTrack track = audioTrack(title, "Band", seconds);
        track.disc = disc;
        track.number = number;
        track.album = "Double Album";
        track.albumArtist = "Band";
        return track;
    }
    // A path must be in both places: the reader finds it in the file system and takes its tags
    // from the table. The file's content is a mere filler.
    void addAudio(const std::string& path, const ImportedTrack& track) {
        files_.add(path, "audio");
        audio_.add(path, track);
    }

    MemoryFileSystem files_;
    TableAudioTagReader audio_;
    ScriptedErrorCapture capture_;
    // Declared last because it is built from the three members above, which must exist first.
    ImportContext context_{files_, audio_, capture_, {}};
};

TEST_F(AudioFolderReaderTest, WalksByDiscTrackNumberThenPath) {
    // Added out of order, so that the expected order can only come from sorting.
    addAudio("album/CD2/01.flac", numbered("Disc Two Opener", 2, 1, 100));
    addAudio("album/CD1/02.flac", numbered("Second", 1, 2, 200));
    addAudio("album/CD1/01.flac", numbered("First", 1, 1, 300));
    addAudio("album/b-untagged.ogg", numbered("B", 0, 0, 10));
    addAudio("album/a-untagged.ogg", numbered("A", 0, 0, 20));
    files_.add("album/cover.jpg", "picture");
    files_.add("album/CD1/rip.log", "log");
    // A hidden file is passed over silently: the note below counts two skipped files, the picture
    // and the log, and not this one.
    files_.add("album/.hidden.flac", "hidden");
    files_.add("album/broken.mp3", "junk");
    audio_.addBroken("album/broken.mp3", "not a valid mp3 file");

    const std::expected<TrackList, std::string> list = AudioFolderReader().read("album", context_);
    ASSERT_TRUE(list) << list.error();
    std::vector<std::string> titles;
    for (const ImportedTrack& track : list->tracks) titles.push_back(track.title);
    // Files without a disc number are placed with disc 1, after its numbered tracks and in path
    // order; that is why A and B come before the second disc.
    EXPECT_EQ(titles, (std::vector<std::string>{"First", "Second", "A", "B", "Disc Two Opener"}));
    EXPECT_EQ(list->name, "Double Album");
    EXPECT_EQ(list->albumArtist, "Band");
    EXPECT_EQ(context_.notes, (std::vector<std::string>{"album/broken.mp3: not a valid mp3 file, left out",
                                                        "album: 2 files that are not audio skipped"}));
}

// The album tags differ, so neither can name the list and the folder's name is used, with the
// slash at the end of the path dropped. A track with an empty title takes its file name without
// the extension, here 2.
TEST_F(AudioFolderReaderTest, AFolderWithoutSharedTagsIsNamedByItself) {
    ImportedTrack one = audioTrack("One", "A", 10);
    one.album = "First";
    ImportedTrack two = audioTrack("", "B", 20);
    two.album = "Second";
    addAudio("music/mixed/1.mp3", one);
    addAudio("music/mixed/2.mp3", two);
    const std::expected<TrackList, std::string> list = AudioFolderReader().read("music/mixed/", context_);
    ASSERT_TRUE(list) << list.error();
    EXPECT_EQ(list->name, "mixed");
    EXPECT_EQ(list->albumArtist, "");
    ASSERT_EQ(list->tracks.size(), 2u);
    EXPECT_EQ(list->tracks[1].title, "2");
}

TEST_F(AudioFolderReaderTest, SingleFilesAndFoldersWithoutAudio) {
    addAudio("song.flac", audioTrack("Song", "Band", 90));
    const std::expected<TrackList, std::string> single = AudioFolderReader().read("song.flac", context_);
    ASSERT_TRUE(single) << single.error();
    // The small s shows that the name comes from the path and not from the title tag, Song.
    EXPECT_EQ(single->name, "song");
    ASSERT_EQ(single->tracks.size(), 1u);

    files_.add("notes.txt", "text");
    const std::expected<TrackList, std::string> text = AudioFolderReader().read("notes.txt", context_);
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error(), "not a playlist (.m3u, .m3u8, .pls, .xspf), CUE sheet or audio file");

    files_.add("pictures/a.jpg", "picture");
    const std::expected<TrackList, std::string> pictures = AudioFolderReader().read("pictures", context_);
    ASSERT_FALSE(pictures);
    EXPECT_EQ(pictures.error(), "no audio files in the folder");

    // In a folder an unreadable file is left out with a note. Read by itself it leaves nothing to
    // list, so its reason becomes the error.
    files_.add("bad.mp3", "junk");
    audio_.addBroken("bad.mp3", "not a valid mp3 file");
    const std::expected<TrackList, std::string> broken = AudioFolderReader().read("bad.mp3", context_);
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error(), "not a valid mp3 file");
}

}  // namespace
