// PLS and XSPF playlists.

#include <gtest/gtest.h>

#include "import/pls_reader.h"
#include "import/xspf_reader.h"
#include "support/import_fakes.h"

namespace {

// Holds the fakes that both readers work on. GoogleTest builds a new fixture for each test, so
// notes and asked paths start out empty. The context is built from the fakes and therefore has to
// be declared after them.
class PlaylistReadersTest : public ::testing::Test {
protected:
    MemoryFileSystem files_;
    TableAudioTagReader audio_;
    ScriptedErrorCapture capture_;
    ImportContext context_{files_, audio_, capture_, {}};
};

TEST_F(PlaylistReadersTest, PlsEntriesComeInTheOrderOfTheirNumbers) {
    // The entries are written as 2, 1, 10, 11 with keys in mixed case. They have to be sorted as
    // numbers, since sorted as text File10 would come before File2.
    files_.add("lists/party.pls", "[playlist]\r\nNumberOfEntries=3\r\nFile2=b.mp3\r\nTitle2=Band - Bee\r\nLength2=95\r\n"
                                  "file1=a.flac\r\nTITLE1=Ay\r\nLength1=-1\r\n; comment\r\nFile10=/x/c.ogg\r\nLength10=30\r\n"
                                  "Title11=No File\r\nVersion=2\r\n");
    // This file is registered with its tags because Length1=-1 sends the reader to them. The other
    // two have lengths and only need to exist.
    audio_.add("lists/a.flac", audioTrack("A From Tags", "Tagger", 120));
    files_.add("lists/b.mp3", "");
    files_.add("/x/c.ogg", "");
    const std::expected<TrackList, std::string> list = PlsReader().read("lists/party.pls", context_);
    ASSERT_TRUE(list) << list.error();
    EXPECT_EQ(list->name, "party");
    ASSERT_EQ(list->tracks.size(), 3u);
    // The tag title wins over the Title1 written in the playlist.
    EXPECT_EQ(list->tracks[0].title, "A From Tags");
    EXPECT_EQ(list->tracks[0].seconds, 120);
    EXPECT_EQ(list->tracks[1].artist, "Band");
    EXPECT_EQ(list->tracks[1].title, "Bee");
    EXPECT_EQ(list->tracks[1].seconds, 95);
    // Entry 10 has no title, so the file name without its extension is used.
    EXPECT_EQ(list->tracks[2].title, "c");
    EXPECT_EQ(list->tracks[2].seconds, 30);
    EXPECT_EQ(audio_.asked(), (std::vector<std::string>{"lists/a.flac"}));
    EXPECT_EQ(context_.notes, (std::vector<std::string>{"lists/party.pls: entry 11 has no File11, left out"}));
}

TEST_F(PlaylistReadersTest, AFileWithoutAPlaylistSectionIsNoPls) {
    // One File key stands before any section and one in another section; neither makes the file a
    // playlist.
    files_.add("fake.pls", "File1=a.mp3\n[other]\nFile2=b.mp3\n");
    const std::expected<TrackList, std::string> list = PlsReader().read("fake.pls", context_);
    ASSERT_FALSE(list);
    EXPECT_EQ(list.error(), "not a PLS playlist (no [playlist] section)");
}

TEST_F(PlaylistReadersTest, XspfTracksWithTheirTitlesCreatorsAndDurations) {
    files_.add("l/road.xspf", R"(<?xml version="1.0" encoding="UTF-8"?>
<playlist version="1" xmlns="http://xspf.org/ns/0/">
  <title>Road Trip &amp; More</title>
  <trackList>
    <track><location>music/first%20song.flac</location><title>First</title><creator>Band</creator>
      <album>LP</album><duration>185400</duration></track>
    <track><location>file:///abs/second.mp3</location></track>
    <track><title>Only A Title</title><duration>61000</duration></track>
    <track><annotation>nothing</annotation></track>
  </trackList>
</playlist>
)");
    audio_.add("/abs/second.mp3", audioTrack("Second", "Other", 240));
    files_.add("l/music/first song.flac", "");
    const std::expected<TrackList, std::string> list = XspfReader().read("l/road.xspf", context_);
    ASSERT_TRUE(list) << list.error();
    EXPECT_EQ(list->name, "Road Trip & More");
    ASSERT_EQ(list->tracks.size(), 3u);
    EXPECT_EQ(list->tracks[0].title, "First");
    EXPECT_EQ(list->tracks[0].artist, "Band");
    EXPECT_EQ(list->tracks[0].album, "LP");
    // Durations are in milliseconds: 185400 is 185.4 s and gives 185.
    EXPECT_EQ(list->tracks[0].seconds, 185);
    EXPECT_EQ(list->tracks[1].title, "Second");
    EXPECT_EQ(list->tracks[1].seconds, 240);
    // A track without a location is kept on the strength of its title, and no audio file is asked
    // for.
    EXPECT_EQ(list->tracks[2].title, "Only A Title");
    EXPECT_EQ(list->tracks[2].seconds, 61);
    EXPECT_EQ(audio_.asked(), (std::vector<std::string>{"/abs/second.mp3"}));
    ASSERT_EQ(context_.notes.size(), 1u);
    // The number counts the track elements in the playlist, not the tracks kept, so it is 4
    // although three are in the list.
    EXPECT_EQ(context_.notes[0], "l/road.xspf: track 4 (line 9): neither a location nor a title, left out");
}

TEST_F(PlaylistReadersTest, BrokenXmlGivesTheParsersReasonAndLine) {
    files_.add("bad.xspf", "<?xml version=\"1.0\"?>\n<playlist>\n<trackList>\n</playlist>\n");
    const std::expected<TrackList, std::string> list = XspfReader().read("bad.xspf", context_);
    ASSERT_FALSE(list);
    EXPECT_EQ(list.error().rfind("line 5: ", 0), 0u) << list.error();

    // Well-formed XML with another root element gets a reason of its own, without a line number.
    files_.add("other.xspf", "<?xml version=\"1.0\"?>\n<html/>\n");
    const std::expected<TrackList, std::string> other = XspfReader().read("other.xspf", context_);
    ASSERT_FALSE(other);
    EXPECT_EQ(other.error(), "not an XSPF playlist (no <playlist> element)");
}

// Entities are never expanded: not an external file's bytes, nor one small
// entity used over and over (which would grow to gigabytes). A playlist that
// declares any is refused; character references and the predefined
// entities are read as ever.
TEST_F(PlaylistReadersTest, XspfNeverExpandsDeclaredEntities) {
    // The external case names a file that is present in the fake file system, so the refusal
    // cannot come from the file being missing.
    files_.add("secret.txt", "SECRET");
    const std::string tail = "<playlist><title>&x;</title><trackList><track><title>T</title><duration>1000</duration>"
                             "</track></trackList></playlist>\n";
    std::string repeated = "<playlist><title>";
    // Together with the 20000-character entity below, about 23 KB of playlist would expand to 20
    // million characters.
    for (int i = 0; i < 1000; ++i) repeated += "&x;";
    repeated += "</title></playlist>\n";
    const std::pair<const char*, std::string> refused[] = {
        {"external", "<?xml version=\"1.0\"?>\n<!DOCTYPE p [<!ENTITY x SYSTEM \"secret.txt\">]>\n" + tail},
        {"internal", "<?xml version=\"1.0\"?>\n<!DOCTYPE p [<!ENTITY x \"" + std::string(20000, 'y') + "\">]>\n" + repeated},
        {"parameter", "<?xml version=\"1.0\"?>\n<!DOCTYPE p [<!ENTITY % p \"\"><!ENTITY x \"X\">]>\n" + tail},
    };
    for (const auto& [name, text] : refused) {
        SCOPED_TRACE(name);
        files_.add("evil.xspf", text);
        const std::expected<TrackList, std::string> list = XspfReader().read("evil.xspf", context_);
        ASSERT_FALSE(list);
        EXPECT_EQ(list.error(), "declares entities, which no XSPF playlist has; not read");
    }
    // A DOCTYPE alone is accepted; it is the declaring of entities that leads to refusal. &#233;
    // is the decimal form of U+00E9.
    files_.add("plain.xspf", "<?xml version=\"1.0\"?>\n<!DOCTYPE playlist>\n<playlist><title>Rock &amp; Roll &#233;</title>"
                             "<trackList><track><title>T</title><duration>1000</duration></track></trackList></playlist>\n");
    const std::expected<TrackList, std::string> plain = XspfReader().read("plain.xspf", context_);
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_EQ(plain->name, "Rock & Roll \u00e9");
}

}  // namespace
