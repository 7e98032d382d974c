// cassfold-import on real audio files, encoded and tagged by ffmpeg at test
// time, read through every kind of source; the side files it writes are then
// read by cassfold.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/version.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

// One audio file to make: its name, length and tags.
struct AudioFile {
    // The extension matters: ffmpeg picks the container from it.
    std::string name;
    // Given to ffmpeg as the length to encode and expected back as minutes and seconds: 65 becomes
    // 1:05.
    int seconds;
    std::vector<std::string> tags;  // "key=value" as ffmpeg's -metadata takes them
};

// An album of four files in four formats, whose names sort in another order than their track numbers.
const std::vector<AudioFile> kAlbum = {
    {"a-third.ogg", 30, {"title=Third", "artist=The Band", "album=Tape Test", "album_artist=The Band", "track=3"}},
    {"b-first.flac", 65, {"title=Opening", "artist=The Band", "album=Tape Test", "album_artist=The Band", "track=1"}},
    {"c-fourth.wav", 43, {"title=Fourth", "artist=The Band", "album=Tape Test", "track=4"}},
    {"d-second.mp3", 72, {"title=Second", "artist=Guest Singer", "album=Tape Test", "album_artist=The Band", "track=2"}},
};

// Each test builds its sources in the scratch folder, runs cassfold-import on them and compares
// the side files and messages; several then let cassfold read those files, so that both programs
// must agree on the lengths. The commands run in dir_, which is why arguments and expected
// messages carry relative names.
class ImportTest : public ScratchTest {
protected:
    // Encodes silence of the file's length into folder (made if need be), tagged.
    void makeAudio(const std::string& folder, const AudioFile& file) const {
        // Missing parents are made too and an existing folder is no error, so makeAlbum can come
        // here once for each file of the same folder.
        fs::create_directories(path(folder));
        // The anullsrc source gives silence without end, so -t is what stops the encoding. With
        // -nostdin ffmpeg does not wait for keys, and -v error keeps the failure text below short.
        std::vector<std::string> command = {"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi",
                                            "-i", "anullsrc=r=8000:cl=mono", "-t", std::to_string(file.seconds)};
        // An .ogg container can hold several codecs, so Vorbis is asked for by name. The size test
        // comes first because size() - 4 would wrap around for a shorter name and make substr
        // throw.
        if (file.name.size() > 4 && file.name.substr(file.name.size() - 4) == ".ogg") {
            command.insert(command.end(), {"-c:a", "libvorbis"});
        }
        // ffmpeg applies options to the file named after them, so the tags have to go in before
        // the output name, which is added last.
        for (const std::string& tag : file.tags) command.insert(command.end(), {"-metadata", tag});
        command.push_back(folder + "/" + file.name);
        const ProgramResult made = runCommand(dir_, command, "", 60);
        // An ASSERT leaves only this helper, not the test that called it: after a failed encoding
        // the test is marked as failed but runs on, and later mismatches may just follow from this
        // one.
        ASSERT_EQ(made.status, 0) << "ffmpeg failed: " << made.err;
    }
    void makeAlbum(const std::string& folder) const {
        for (const AudioFile& file : kAlbum) makeAudio(folder, file);
    }
    ProgramResult import(const std::vector<std::string>& args) const {
        std::vector<std::string> command = {CASSFOLD_IMPORT_BINARY};
        command.insert(command.end(), args.begin(), args.end());
        return runCommand(dir_, command, "");
    }
    // What cassfold shows of side files, printing into a file.
    ProgramResult cassfold(const std::vector<std::string>& args) const {
        // With -y no answer has to be typed. The run may leave label.prn in the scratch folder, so
        // a test that compares names() should take the list before it calls this.
        std::vector<std::string> command = {CASSFOLD_BINARY, "-y", "-P", "label.prn"};
        command.insert(command.end(), args.begin(), args.end());
        return runCommand(dir_, command, "");
    }
    // The names in the scratch folder, sorted.
    std::vector<std::string> names() const {
        // The iterator gives entries in no fixed order, hence the sort. It does not go into
        // subfolders, and a link is listed under its own name even when its target does not exist.
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
};

// The second track carries its artist because Guest Singer differs from the group, The Band. The
// fourth has no album_artist tag, but its artist is the group, so its line shows the title alone.
constexpr const char* kAlbumSideA = "Tape Test\n/group The Band\nOpening 1:05\nGuest Singer - Second 1:12\n";
constexpr const char* kAlbumSideB = "Tape Test - Side B\nThird 0:30\nFourth 0:43\n";

TEST_F(ImportTest, AFolderIsReadInTrackOrderAndCassfoldReadsTheSides) {
    makeAlbum("album");
    file("album/cover.txt", "not audio\n");
    // The extension promises audio and the content does not keep it, so this file is named in a
    // message, while cover.txt is only counted.
    file("album/broken.mp3", "these bytes are no MPEG audio at all");
    // A C10 has 300 seconds a side. All four tracks, 210 seconds, would fit on one, yet they are
    // cut into 65 + 72 = 137 and 30 + 43 = 73; the other cuts in track order, 65 and 145 or 167
    // and 43, are less even. That leaves 163 seconds, 2:43, and 227 seconds, 3:47.
    const ProgramResult result = import({"--tape=C10", "-o", "tape", "album"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(path("tape-a.txt")), kAlbumSideA);
    EXPECT_EQ(readFile(path("tape-b.txt")), kAlbumSideB);
    EXPECT_EQ(result.err, "cassfold-import: album/broken.mp3: no mp3 audio in it, left out\n"
                          "cassfold-import: album: 1 file that is not audio skipped\n"
                          "Side A: 2 tracks, 2:17 of 5:00, 2:43 left (tape-a.txt)\n"
                          "Side B: 2 tracks, 1:13 of 5:00, 3:47 left (tape-b.txt)\n");

    // cassfold adds the lengths up as they were encoded: 65 + 72 and 30 + 43 seconds.
    const ProgramResult label = cassfold({"--tape=C10", "tape-a.txt", "tape-b.txt"});
    EXPECT_EQ(label.status, 0) << label.err;
    EXPECT_NE(label.out.find("\nSide A 2:17 of 5:00, 2:43 left   Side B 1:13 of 5:00, 3:47 left\n"), std::string::npos)
        << label.out;
    EXPECT_NE(label.out.find("Group        : The Band\n"), std::string::npos) << label.out;
    EXPECT_NE(label.out.find("Opening 1:05"), std::string::npos) << label.out;
    EXPECT_NE(label.out.find("Fourth 0:43"), std::string::npos) << label.out;
}

TEST_F(ImportTest, PlaylistsGiveTheSameTracksFromTheirFiles) {
    makeAlbum("music/Tape Test");
    const std::string absolute = fs::absolute(path("music/Tape Test")).string();
    // The lists lie beside the music folder, so ../music is right only when taken from the
    // playlist's own folder; taken from dir_, where the program runs, it would point outside the
    // scratch folder.
    fs::create_directories(path("lists"));
    // Lengths of -1 and 0 must give way to the length of the file, and the name Anyone - Anything
    // to its tags: the last entry is still expected as Fourth 0:43. The byte-order mark and the CR
    // LF ends must not get into names or paths.
    file("lists/mix.m3u8", "\xEF\xBB\xBF#EXTM3U\r\n#PLAYLIST:Summer Mix\r\n#EXTINF:-1,\r\n../music/Tape Test/b-first.flac\r\n"
                           "# the second track by URI\r\nfile://" + absolute + "/d-second.mp3\r\n"
                           "../music/Tape Test/a-third.ogg\r\n#EXTINF:0,Anyone - Anything\r\n"
                           "../music/Tape Test/c-fourth.wav\r\n");
    file("lists/party.pls", "[playlist]\nFile1=../music/Tape Test/b-first.flac\nLength1=-1\n"
                            "File2=../music/Tape Test/d-second.mp3\nFile3=../music/Tape Test/a-third.ogg\n"
                            "File4=../music/Tape Test/c-fourth.wav\nNumberOfEntries=4\nVersion=2\n");
    // The locations are URIs, so %20 has to become a space before the folder Tape Test can be
    // found.
    file("lists/road.xspf", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><title>Road</title><trackList>\n"
                            "<track><location>../music/Tape%20Test/b-first.flac</location></track>\n"
                            "<track><location>../music/Tape%20Test/d-second.mp3</location></track>\n"
                            "<track><location>../music/Tape%20Test/a-third.ogg</location></track>\n"
                            "<track><location>../music/Tape%20Test/c-fourth.wav</location></track>\n"
                            "</trackList></playlist>\n");
    const std::string tracksA = "/group The Band\nOpening 1:05\nGuest Singer - Second 1:12\n";
    const std::string tracksB = "Third 0:30\nFourth 0:43\n";
    // Each list's title wins over the album tag, Tape Test. The .pls format has no title of its
    // own here, so party comes from the file name.
    const struct {
        const char* source;
        const char* title;
    } cases[] = {{"lists/mix.m3u8", "Summer Mix"}, {"lists/party.pls", "party"}, {"lists/road.xspf", "Road"}};
    for (const auto& c : cases) {
        // The three rounds write the same out-a.txt and out-b.txt, so from the second one on the
        // run would be refused without --force.
        const ProgramResult result = import({"-o", "out", "--force", c.source});
        EXPECT_EQ(result.status, 0) << c.source << ": " << result.err;
        // The inner parentheses make a std::string first; c.title and the literal are both plain
        // character pointers, which cannot be added.
        EXPECT_EQ(readFile(path("out-a.txt")), c.title + ("\n" + tracksA)) << c.source;
        EXPECT_EQ(readFile(path("out-b.txt")), c.title + (" - Side B\n" + tracksB)) << c.source;
        const ProgramResult label = cassfold({"--tape=C10", "out-a.txt", "out-b.txt"});
        EXPECT_EQ(label.status, 0) << label.err;
        EXPECT_NE(label.out.find("\nSide A 2:17 of 5:00, 2:43 left   Side B 1:13 of 5:00, 3:47 left\n"),
                  std::string::npos)
            << c.source << ": " << label.out;
    }
}

// A playlist copied without its music still makes side files, and says which files are not there.
TEST_F(ImportTest, EntriesWithLengthsWhoseFilesAreMissingAreNamed) {
    file("moved.m3u", "#EXTM3U\n#EXTINF:200,Nobody - Missing Song\ngone/missing.mp3\n#EXTINF:100,Here\nhere.mp3\n");
    // This file is put in place so that only the first entry is missing. Both lengths come from
    // the playlist: 200 seconds is 3:20 and 100 is 1:40.
    file("here.mp3", "");
    const ProgramResult result = import({"--one-file", "moved.m3u"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(path("moved.txt")), "moved\n/group Nobody\nMissing Song 3:20\n/sideb\nmoved - Side B\nHere 1:40\n");
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
              "cassfold-import: moved.m3u: line 3: gone/missing.mp3: No such file or directory, kept as the playlist says");
}

TEST_F(ImportTest, NamesOfAnyBytesAndOddLengthsReadBackThroughCassfold) {
    // NUL, C1, a tab and a Control-Z in names, a dash before the length, a
    // directive, a length no track line carries, and a name like a time.
    using std::string_literals::operator""s;
    // The s suffix keeps the NUL bytes, where a plain literal would end at the first one. The
    // literal is split after \x9f because the digit 1 would otherwise be read as part of the
    // escape.
    file("odd.m3u", "#EXTM3U\n#EXTINF:200,Alpha - !\0\0\0\x9f" "1\na.mp3\n"s +
                        "#EXTINF:91,Rock -\nb.mp3\n#EXTINF:79164,Way Too Long\nc.mp3\n#EXTINF:60,/sideb\nd.mp3\n"
                        "#EXTINF:-1,Meet Me at 9:30\ne.mp3\n#EXTINF:45,\tTabbed\x1aName\nf.mp3\n");
    // The files the playlist gives lengths for are there; the others are not.
    for (const char* audio : {"a.mp3", "b.mp3", "d.mp3", "f.mp3"}) file(audio, "");
    // Side A holds 200 seconds, leaving 100 of 300. Side B adds up 91 + 60 + 45 = 196, or 3:16,
    // and leaves 104; the tracks without a length count as tracks but add no time.
    const ProgramResult result = import({"--tape=C10", "--one-file", "odd.m3u"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Each of the four control bytes after the ! becomes a space. A /sideb with a length is a
    // track title, while one alone on its line starts side B. The no-break space, C2 A0, keeps
    // 9:30 from being read as the length of its track.
    EXPECT_EQ(readFile(path("odd.txt")), "odd\n/group Alpha\n!    1 3:20\n/sideb\nodd - Side B\nRock 1:31\n"
                                         "Way Too Long\n/sideb 1:00\nMeet Me at\xC2\xA0" "9:30\nTabbed Name 0:45\n");
    EXPECT_EQ(result.err, "cassfold-import: odd.m3u: line 7: c.mp3: No such file or directory, kept without a length\n"
                          "cassfold-import: odd.m3u: line 11: e.mp3: No such file or directory, kept without a length\n"
                          "Side A: 1 track, 3:20 of 5:00, 1:40 left (odd.txt)\n"
                          "Side B: 5 tracks, 3:16 of 5:00, 1:44 left (2 tracks without a length) (odd.txt)\n");
    // cassfold counts the same: "Meet Me at 9:30" is no time of 9:30.
    const ProgramResult label = cassfold({"--tape=C10", "odd.txt"});
    EXPECT_EQ(label.status, 0) << label.err;
    EXPECT_NE(label.out.find("\nSide A 3:20 of 5:00, 1:40 left   Side B at least 3:16 of 5:00, at most 1:44 left, "
                             "2 tracks without a time\n"),
              std::string::npos)
        << label.out;
}

TEST_F(ImportTest, ACueSheetOverOneAudioFile) {
    makeAudio("rip", {"whole side.wav", 100, {}});
    // A track runs from its INDEX 01 to the next one, so Intro is 40 seconds, not the 38 up to
    // INDEX 00. Encore is 75 - 40 = 35, and Outro needs the length of the audio file: 100 - 75 =
    // 25. The Latin-1 byte E0 in the title must come out as UTF-8.
    file("rip/live.cue", "PERFORMER \"The Band\"\nTITLE \"Live \xE0 Paris\"\nFILE \"whole side.wav\" WAVE\n"
                         "  TRACK 01 AUDIO\n    TITLE \"Intro\"\n    INDEX 01 00:00:00\n"
                         "  TRACK 02 AUDIO\n    TITLE \"Encore\"\n    PERFORMER \"Guest\"\n    INDEX 00 00:38:00\n"
                         "    INDEX 01 00:40:00\n"
                         "  TRACK 03 AUDIO\n    TITLE \"Outro\"\n    INDEX 01 01:15:00\n");
    const ProgramResult result = import({"--one-file", "rip/live.cue"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The result is named after the sheet but written to the folder the program runs in, not to
    // rip.
    EXPECT_EQ(readFile(path("live.txt")), "Live \xC3\xA0 Paris\n/group The Band\nIntro 0:40\n/sideb\n"
                                          "Live \xC3\xA0 Paris - Side B\nGuest - Encore 0:35\nOutro 0:25\n");
    // 40 + 35 + 25 seconds: the whole audio file.
    const ProgramResult label = cassfold({"--tape=C10", "live.txt"});
    EXPECT_EQ(label.status, 0) << label.err;
    EXPECT_NE(label.out.find("\nSide A 0:40 of 5:00, 4:20 left   Side B 1:00 of 5:00, 4:00 left\n"), std::string::npos)
        << label.out;
}

TEST_F(ImportTest, MissingAndBrokenSourcesAreNamedAndNothingUsableFails) {
    file("broken.cue", "FILE \"x.wav\" WAVE\n  TRACK 01 AUDIO\n  WHAT IS THIS\n");
    file("broken.xspf", "<playlist><trackList>\n");
    file("notes.txt", "just text\n");
    file("fake.flac", "not flac");
    // A bad source does not stop the run: each of the five gets its message in the order given,
    // and only then does the lack of tracks make the status 1.
    const ProgramResult result = import({"missing.m3u", "broken.cue", "broken.xspf", "notes.txt", "fake.flac"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold-import: missing.m3u: No such file or directory\n"
                          "cassfold-import: broken.cue: not a valid CUE sheet (libcue: syntax error)\n"
                          "cassfold-import: broken.xspf: line 2: Premature end of data in tag trackList line 1\n"
                          "cassfold-import: notes.txt: not a playlist (.m3u, .m3u8, .pls, .xspf), CUE sheet or "
                          "audio file\n"
                          "cassfold-import: fake.flac: not a valid flac file\n"
                          "cassfold-import: no tracks to write; nothing written\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"broken.cue", "broken.xspf", "fake.flac", "notes.txt"}));
}

TEST_F(ImportTest, NothingIsOverwrittenWithoutForceAndFailuresLeaveNothing) {
    makeAudio("one", {"song.flac", 61, {"title=Song"}});
    // Only side B is in the way. The run must notice it before writing side A, or names() would
    // show a new one-a.txt next to the old side B.
    file("one-b.txt", "my own side B\n");
    ProgramResult result = import({"one"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold-import: one-b.txt exists; --force replaces it\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"one", "one-b.txt"}));
    EXPECT_EQ(readFile(path("one-b.txt")), "my own side B\n");

    result = import({"--force", "one"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(path("one-a.txt")), "one\nSong 1:01\n");
    // One track leaves nothing for side B, yet the file is written with its title alone and
    // replaces the old one, so the pair always belongs together.
    EXPECT_EQ(readFile(path("one-b.txt")), "one - Side B\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"one", "one-a.txt", "one-b.txt"}));

    result = import({"-o", "no/such/folder/tape", "one"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold-import: cannot create no/such/folder/tape-a.txt: No such file or directory\n");

    EXPECT_EQ(names(), (std::vector<std::string>{"one", "one-a.txt", "one-b.txt"}));
}

// A run that fails half-way leaves the old pair as it was: side A is not
// replaced when side B cannot be, and a dangling link is something there.
TEST_F(ImportTest, AFailedReplacementKeepsTheOldPair) {
    makeAudio("one", {"song.flac", 61, {"title=Song"}});
    file("one-a.txt", "my own side A\n");
    // A folder cannot be replaced by a file even with --force, which makes side B fail while side
    // A alone could have been written. The names() check also catches temporary files left behind.
    ASSERT_EQ(::mkdir(path("one-b.txt").c_str(), 0755), 0);
    ProgramResult result = import({"--force", "one"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold-import: cannot write one-b.txt: Is a directory\n");
    EXPECT_EQ(readFile(path("one-a.txt")), "my own side A\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"one", "one-a.txt", "one-b.txt"}));

    // The target does not exist, so a test for existence that follows links would find the name
    // free; the link itself has to count.
    ASSERT_EQ(::symlink("nowhere", path("two-a.txt").c_str()), 0);
    result = import({"-o", "two", "one"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold-import: two-a.txt exists; --force replaces it\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"one", "one-a.txt", "one-b.txt", "two-a.txt"}));
}

// The folder walk reads each real file once: links to folders (to the
// folder itself, to /) are not followed, a second name of a file is not read again.
TEST_F(ImportTest, TheFolderWalkReadsEachFileOnceAndFollowsNoLinkToAFolder) {
    makeAudio("album", {"song.wav", 61, {"title=Song"}});
    // Each link leads back to album itself, so a walk that followed them would go round through
    // again/again/more and so on.
    for (const char* loop : {"again", "more", "once-more"}) fs::create_directory_symlink(".", path("album/" + std::string(loop)));
    fs::create_directory_symlink("/", path("album/root"));
    // This link and the hard link below lead to the same audio as song.wav. Whichever name is read
    // first, title and length are the same, so the expected text does not depend on the order of
    // the walk; reading all three would give three tracks.
    fs::create_symlink("song.wav", path("album/same.wav"));
    fs::create_hard_link(path("album/song.wav"), path("album/hard.wav"));
    const ProgramResult result = import({"-o", "tape", "album"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(path("tape-a.txt")), "album\nSong 1:01\n");
    for (const char* link : {"again", "more", "once-more", "root"}) {
        EXPECT_NE(result.err.find(std::string("album/") + link + ": a link to a folder, not followed\n"), std::string::npos)
            << result.err;
    }
    EXPECT_NE(result.err.find("Side A: 1 track, 1:01"), std::string::npos) << result.err;
}

// Nothing that is not a regular file is read: a pipe would block, a device
// such as /dev/zero never ends.
TEST_F(ImportTest, EntriesAndSourcesThatAreNoRegularFilesAreLeftOut) {
    makeAudio("music", {"song.flac", 61, {"title=Song"}});
    // Nothing ever writes to this pipe, so merely opening it for reading would wait until the run
    // timed out. Its name ends in .flac, so the name alone cannot tell that it must be left out.
    ASSERT_EQ(::mkfifo(path("music/pipe.flac").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", path("music/zero.flac"));
    fs::create_symlink("/dev/zero", path("zero.m3u"));
    ASSERT_EQ(::mkfifo(path("pipe.m3u").c_str(), 0644), 0);
    file("list.m3u", "music/pipe.flac\nmusic/zero.flac\nmusic/song.flac\n");
    // The same kinds of file are tried as playlist entries and as sources of their own. One usable
    // track is enough for status 0, unlike the run above in which no source gave any.
    const ProgramResult result = import({"-o", "tape", "list.m3u", "zero.m3u", "pipe.m3u"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(path("tape-a.txt")), "list\nSong 1:01\n");
    for (const char* named : {"music/pipe.flac", "music/zero.flac", "zero.m3u", "pipe.m3u"}) {
        EXPECT_NE(result.err.find(std::string(named) + ": not a regular file"), std::string::npos) << named << result.err;
    }
}

// A prefix that names a device or a pipe ("-o /dev/null") makes no side
// files beside it; a pipe in the scratch folder stands in for the device.
TEST_F(ImportTest, APrefixThatIsADeviceOrAPipeIsRefused) {
    makeAudio("one", {"song.flac", 61, {"title=Song"}});
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
    const ProgramResult result = import({"-o", "pipe", "one"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold-import: pipe is a device or a pipe, not a prefix for side files; nothing written\n");
    // Neither pipe-a.txt nor pipe-b.txt may appear, which a check of the message alone would not
    // show.
    EXPECT_EQ(names(), (std::vector<std::string>{"one", "pipe"}));
}

TEST_F(ImportTest, CommandLineErrorsAndHelp) {
    ProgramResult result = import({});
    // Naming no source is wrong usage and gives 2; sources that are named but give no tracks end
    // in 1.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "cassfold-import: no source named\nTry 'cassfold-import --help' for more information.\n");
    result = import({"--split=random", "x"});
    EXPECT_EQ(result.status, 2);
    result = import({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("Usage: cassfold-import [OPTION]... SOURCE...\n", 0), 0u);
    result = import({"--version"});
    EXPECT_EQ(result.out, std::string("cassfold-import ") + kVersion + "\n");
}

}  // namespace
