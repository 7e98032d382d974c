/*
 * Writes playlists into an in-memory file system, runs the M3U reader over them and checks the
 * track list, the notes left in the shared context and which audio files were asked for tags. The
 * recurring rule is that a usable length in the playlist spares the audio file from being read,
 * while a missing or unusable one sends the reader to the tags. Entries that cannot be completed
 * are kept or left out with a note, and a playlist that itself cannot be read gives an error.
 * Files and tags have to be registered before the read call.
 */
#include "import/m3u_reader.h"

#include <gtest/gtest.h>

#include "support/import_fakes.h"

namespace {

class M3uReaderTest : public ::testing::Test {
protected:
    std::expected<TrackList, std::string> read(const std::string& path) { return M3uReader().read(path, context_); }

    MemoryFileSystem files_;
    TableAudioTagReader audio_;
    ScriptedErrorCapture capture_;
    // Has to stay below the three fakes: members are initialised in the order they are declared,
    // and this one is built from the others. It refers to them, so files added later in a test are
    // still seen by the reader.
    ImportContext context_{files_, audio_, capture_, {}};
};

TEST_F(M3uReaderTest, TakesInfoLinesAndLeavesTheAudioFilesAloneWhenTheyGiveLengths) {
    // Packs the awkward syntax into one list: a byte order mark, CRLF line ends, a plain comment,
    // a blank line, and a comma inside a quoted attribute that must not be taken for the one
    // before the title.
    files_.add("lists/mix.m3u8",
               "\xEF\xBB\xBF#EXTM3U\r\n#PLAYLIST:Summer Mix\r\n#EXTINF:183,Alpha - Song One\r\n../music/one.mp3\r\n"
               "# a comment\r\n\r\n#EXTINF:61.6 tvg-id=\"a,b\",Just A Title\r\n/abs/two.flac\r\n");
    // A relative entry is joined to the playlist's folder as text and ".." is not folded away, so
    // the file has to be registered under exactly this path.
    files_.add("lists/../music/one.mp3", "");
    files_.add("/abs/two.flac", "");
    const std::expected<TrackList, std::string> list = read("lists/mix.m3u8");
    ASSERT_TRUE(list) << list.error();
    EXPECT_EQ(list->name, "Summer Mix");
    ASSERT_EQ(list->tracks.size(), 2u);
    EXPECT_EQ(list->tracks[0].artist, "Alpha");
    EXPECT_EQ(list->tracks[0].title, "Song One");
    EXPECT_EQ(list->tracks[0].seconds, 183);
    EXPECT_EQ(list->tracks[1].artist, "");
    EXPECT_EQ(list->tracks[1].title, "Just A Title");
    // 61.6 is rounded to the nearest second, not cut to 61.
    EXPECT_EQ(list->tracks[1].seconds, 62);
    EXPECT_TRUE(audio_.asked().empty());
    EXPECT_EQ(context_.notes, std::vector<std::string>{}) << "both files are there";
}

// An entry with its length whose file is not there is kept as written, and said.
TEST_F(M3uReaderTest, AnEntryWithALengthWhoseFileIsMissingIsKeptWithANote) {
    files_.add("lists/mix.m3u", "#EXTM3U\n#EXTINF:200,Nobody - Missing Song\nmissing.mp3\n#EXTINF:100,Here\nhere.mp3\n"
                                "#EXTINF:50,Far Away\nhttp://example.invalid/far.mp3\n");
    // Only this entry gets its file. The web address has none either, yet it brings no note,
    // because its length is already given.
    files_.add("lists/here.mp3", "");
    const std::expected<TrackList, std::string> list = read("lists/mix.m3u");
    ASSERT_TRUE(list) << list.error();
    ASSERT_EQ(list->tracks.size(), 3u);
    EXPECT_EQ(list->tracks[0].title, "Missing Song");
    EXPECT_EQ(list->tracks[0].seconds, 200);
    EXPECT_TRUE(audio_.asked().empty());
    EXPECT_EQ(context_.notes, std::vector<std::string>{
                                  "lists/mix.m3u: line 3: lists/missing.mp3: No such file or directory, kept as the playlist says"});
}

TEST_F(M3uReaderTest, ReadsTheAudioFileWhenTheLengthIsMissingOrMinusOneOrTooLong) {
    // 79164 s (21:59:24) is more than a track line carries: the fuzzer's playlist.
    files_.add("mix.m3u", "#EXTM3U\n#EXTINF:-1,Written Artist - Written Title\nmusic/a.flac\nmusic/b.ogg\n"
                          "#EXTINF:0,\nfile:///music/c%20d.mp3\n#EXTINF:79164,Alpha - Long\nmusic/e.flac\n");
    audio_.add("music/e.flac", audioTrack("", "", 35999));
    ImportedTrack a = audioTrack("Tagged A", "", 200);
    a.album = "Album";
    audio_.add("music/a.flac", a);
    // The info line with -1 belongs to a.flac alone. This entry has neither an info line nor a
    // title in its tags, so its title comes from the file name.
    audio_.add("music/b.ogg", audioTrack("", "", 100));
    audio_.add("/music/c d.mp3", audioTrack("C", "Band", 50));
    const std::expected<TrackList, std::string> list = read("mix.m3u");
    ASSERT_TRUE(list) << list.error();
    EXPECT_EQ(list->name, "mix");
    ASSERT_EQ(list->tracks.size(), 4u);
    // The tags win; what they leave empty comes from the playlist.
    EXPECT_EQ(list->tracks[0].title, "Tagged A");
    EXPECT_EQ(list->tracks[0].artist, "Written Artist");
    EXPECT_EQ(list->tracks[0].seconds, 200);
    EXPECT_EQ(list->tracks[1].title, "b");
    EXPECT_EQ(list->tracks[1].seconds, 100);
    EXPECT_EQ(list->tracks[2].title, "C");
    EXPECT_EQ(list->tracks[3].title, "Long");
    // The tags' 35999 s (9:59:59) replaces the 79164 written in the playlist.
    EXPECT_EQ(list->tracks[3].seconds, 35999);
    EXPECT_EQ(audio_.asked(),
              (std::vector<std::string>{"music/a.flac", "music/b.ogg", "/music/c d.mp3", "music/e.flac"}));
}

TEST_F(M3uReaderTest, NotesEntriesWhoseAudioCannotBeRead) {
    // An info line with a title decides between keeping and dropping: only missing.mp3 has one.
    // The list also lacks the #EXTM3U header, which is not required.
    files_.add("l/mix.m3u", "#EXTINF:-1,Kept - Named\nmissing.mp3\ngone.flac\nhttp://radio/stream\nbroken.mp3\n");
    audio_.addBroken("l/broken.mp3", "not a valid mp3 file");
    const std::expected<TrackList, std::string> list = read("l/mix.m3u");
    ASSERT_TRUE(list) << list.error();
    ASSERT_EQ(list->tracks.size(), 1u);
    EXPECT_EQ(list->tracks[0].title, "Named");
    EXPECT_FALSE(list->tracks[0].seconds);
    EXPECT_EQ(context_.notes, (std::vector<std::string>{
                                  "l/mix.m3u: line 2: l/missing.mp3: not an audio file, kept without a length",
                                  "l/mix.m3u: line 3: l/gone.flac: not an audio file, left out",
                                  "l/mix.m3u: line 4: http://radio/stream: not a local file, left out",
                                  "l/mix.m3u: line 5: l/broken.mp3: not a valid mp3 file, left out",
                              }));
}

TEST_F(M3uReaderTest, ReadsLatin1InAnM3uFile) {
    // Each byte above 0x7F becomes two UTF-8 bytes, F6 to C3 B6 and F3 to C3 B3. A hex escape
    // swallows all hex digits after it, which works here because "r" and "g" are none.
    files_.add("old.m3u", "#EXTINF:100,Bj\xF6rk - J\xF3ga\r\nx.mp3\r\n");
    const std::expected<TrackList, std::string> list = read("old.m3u");
    ASSERT_TRUE(list) << list.error();
    ASSERT_EQ(list->tracks.size(), 1u);
    EXPECT_EQ(list->tracks[0].artist, "Bj\xC3\xB6rk");
    EXPECT_EQ(list->tracks[0].title, "J\xC3\xB3ga");
}

TEST_F(M3uReaderTest, GivesTheReasonAPlaylistCannotBeRead) {
    files_.failRead("locked.m3u", "Permission denied");
    const std::expected<TrackList, std::string> locked = read("locked.m3u");
    // Has to be an ASSERT: calling error() on an expected that holds a value is undefined
    // behaviour.
    ASSERT_FALSE(locked);
    EXPECT_EQ(locked.error(), "Permission denied");
    const std::expected<TrackList, std::string> missing = read("missing.m3u");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "No such file or directory");
}

TEST_F(M3uReaderTest, TakesM3uAndM3u8FilesOnly) {
    const M3uReader reader;
    EXPECT_TRUE(reader.takes("a.M3U", PathKind::file));
    EXPECT_TRUE(reader.takes("a.m3u8", PathKind::file));
    // The kind counts as well as the extension, so a folder named like a playlist is refused.
    EXPECT_FALSE(reader.takes("a.m3u", PathKind::folder));
    EXPECT_FALSE(reader.takes("a.pls", PathKind::file));
}

}  // namespace
