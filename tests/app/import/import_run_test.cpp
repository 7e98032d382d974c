/*
 * Takes import command lines through the option parser and runImport, with a file system, tag
 * reader and error capture that live in memory. Words become argv, argv becomes ImportOptions or
 * an error line, and the fixture's run() hands the options and the fakes to the import. The tests
 * then compare the exit code, the side files and the full text of the messages. Runs within one
 * test share the files and the message stream, so a test that runs again clears the stream when it
 * compares messages exactly.
 */
#include "app/import/import_run.h"

#include <sstream>

#include <gtest/gtest.h>

#include "support/import_fakes.h"

namespace {

// Builds argv for the option parser from words (the program's name first).
class Arguments {
public:
    // The pointers lead into the strings held by words_, so that member is filled first and must
    // not change afterwards. The closing null follows the rule for main's argv.
    explicit Arguments(std::vector<std::string> words) : words_(std::move(words)) {
        for (std::string& word : words_) pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
    }
    // Counts the words alone, without the closing null pointer, as argc does.
    int count() const { return static_cast<int>(words_.size()); }
    char** values() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// Puts the program's name in front, so that a test lists only the words a user types after it.
std::expected<ImportOptions, std::string> parse(std::vector<std::string> words) {
    words.insert(words.begin(), "cassfold-import");
    Arguments arguments(std::move(words));
    return parseImportOptions(arguments.count(), arguments.values());
}

// The reason a command line is wrong; empty when it is right.
std::string refusal(std::vector<std::string> words) {
    const std::expected<ImportOptions, std::string> options = parse(std::move(words));
    return options ? std::string() : options.error();
}

TEST(ImportOptions, ReadsEveryOption) {
    const std::expected<ImportOptions, std::string> parsed =
        parse({"--tape=c90", "--split=fit", "-o", "out/mix", "--one-file", "-f", "a.m3u", "b"});
    ASSERT_TRUE(parsed) << parsed.error();
    const ImportOptions& options = *parsed;
    // The tape was typed in lower case and still gets its usual name. C90 is 90 minutes in all, so
    // one side holds 45 * 60 = 2700 seconds.
    EXPECT_EQ(options.tape.name(), "C90");
    EXPECT_EQ(options.tape.sideCapacity().seconds(), 45 * 60);
    EXPECT_EQ(options.split, SplitMode::fit);
    EXPECT_EQ(options.prefix, "out/mix");
    EXPECT_TRUE(options.oneFile);
    EXPECT_TRUE(options.force);
    EXPECT_EQ(options.sources, (std::vector<std::string>{"a.m3u", "b"}));

    // The last --tape counts: none after C60 leaves no tape, which is also the default.
    EXPECT_TRUE(parse({"--tape=C60", "--tape=none", "x"})->tape.isNone());
    EXPECT_TRUE(parse({"x"})->tape.isNone());
    // Help and version are accepted without a source, though an empty command line is refused
    // below.
    EXPECT_TRUE(parse({"--help"})->help);
    EXPECT_TRUE(parse({"-V"})->version);
}

TEST(ImportOptions, WrongCommandLinesGiveOneLine) {
    // The tapes fail for different reasons: C61 is odd, C300 is above 240 and C060 has a leading
    // zero. An empty prefix after -o has a message of its own, apart from a missing one.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "no source named"},
        {{"--tape=C61", "a"}, "option '--tape' takes C46, C60, C90, C120, any C<N> with N even from 10 to 240, or none, not 'C61'"},
        {{"--tape=C300", "a"}, "option '--tape' takes C46, C60, C90, C120, any C<N> with N even from 10 to 240, or none, not 'C300'"},
        {{"--tape=C060", "a"}, "option '--tape' takes C46, C60, C90, C120, any C<N> with N even from 10 to 240, or none, not 'C060'"},
        {{"--split=best", "a"}, "option '--split' takes order, fit or release, not 'best'"},
        {{"--tape"}, "option '--tape' needs an argument"},
        {{"-o"}, "option '-o' needs an argument"},
        {{"-o", "", "a"}, "option '-o' needs a non-empty prefix"},
        {{"--force=yes", "a"}, "option '--force' takes no argument"},
        {{"--frobnicate", "a"}, "unknown option '--frobnicate'"},
        {{"-x", "a"}, "unknown option '-x'"},
    };
    for (const auto& [words, error] : cases) EXPECT_EQ(refusal(words), error);
}

class ImportRunTest : public ::testing::Test {
protected:
    int run(std::vector<std::string> words) {
        const std::expected<ImportOptions, std::string> parsed = parse(std::move(words));
        // ASSERT_TRUE returns void and cannot stand in a function that returns int, so the check
        // is followed by a return of its own before the options are read.
        EXPECT_TRUE(parsed) << parsed.error();
        if (!parsed) return -1;
        options_ = *parsed;
        return runImport(options_, ImportServices{files_, audio_, capture_}, err_);
    }
    // The path goes into both fakes, so that the file exists and its tags can be read.
    void addAudio(const std::string& path, ImportedTrack track) {
        files_.add(path, "audio");
        audio_.add(path, std::move(track));
    }

    ImportOptions options_;
    MemoryFileSystem files_;
    TableAudioTagReader audio_;
    ScriptedErrorCapture capture_;
    std::ostringstream err_;
};

TEST_F(ImportRunTest, WritesBothSidesAndSummarisesThem) {
    // Side A gets 600 + 700 = 1300 seconds, or 21:40, which leaves 1:20 of the 23:00 on a C46
    // side. Side B gets 500 + 400 = 900, or 15:00. The file names and the title come from the
    // playlist's name, without its folder.
    files_.add("lists/mix.m3u", "#EXTM3U\n#EXTINF:600,Band - One\na.mp3\n#EXTINF:700,Band - Two\nb.mp3\n"
                                "#EXTINF:500,Guest - Three\nc.mp3\n#EXTINF:400,Band - Four\nd.mp3\n");
    // The files are empty and have no tags; titles and lengths come from the playlist's EXTINF
    // lines.
    for (const char* audio : {"lists/a.mp3", "lists/b.mp3", "lists/c.mp3", "lists/d.mp3"}) files_.add(audio, "");
    EXPECT_EQ(run({"--tape=C46", "lists/mix.m3u"}), kExitSuccess);
    EXPECT_EQ(files_.contents("mix-a.txt"), "mix\nBand - One 10:00\nBand - Two 11:40\n");
    EXPECT_EQ(files_.contents("mix-b.txt"), "mix - Side B\nGuest - Three 8:20\nBand - Four 6:40\n");
    EXPECT_EQ(err_.str(), "Side A: 2 tracks, 21:40 of 23:00, 1:20 left (mix-a.txt)\n"
                          "Side B: 2 tracks, 15:00 of 23:00, 8:00 left (mix-b.txt)\n");
}

TEST_F(ImportRunTest, AnAlbumFolderGetsItsGroupAndOneFile) {
    ImportedTrack one = audioTrack("Opener", "Band", 200);
    one.album = "The Album";
    one.albumArtist = "Band";
    one.number = 1;
    // A copy keeps the album and the album artist equal, so the two tracks form one album.
    ImportedTrack two = one;
    two.title = "Closer";
    two.artist = "Band feat. Guest";
    two.number = 2;
    two.seconds.reset();
    // Added in reverse, so the order in the output cannot come from the order of adding.
    addAudio("music/album/2.flac", two);
    addAudio("music/album/1.flac", one);
    files_.add("music/album/cover.jpg", "jpeg");
    EXPECT_EQ(run({"--one-file", "-o", "out/tape", "music/album"}), kExitSuccess);
    // A track whose artist is the group gets its title alone, and the other one keeps its artist
    // in front. With no length, Closer adds 0:00 to side B and is counted in the summary.
    EXPECT_EQ(files_.contents("out/tape.txt"),
              "The Album\n/group Band\nOpener 3:20\n/sideb\nThe Album - Side B\nBand feat. Guest - Closer\n");
    EXPECT_EQ(err_.str(), "cassfold-import: music/album: 1 file that is not audio skipped\n"
                          "Side A: 1 track, 3:20 (out/tape.txt)\n"
                          "Side B: 1 track, 0:00 (1 track without a length) (out/tape.txt)\n");
}

TEST_F(ImportRunTest, AnAudioFileOfTenHoursIsKeptWithoutALength) {
    // 36000 seconds is 10:00:00, one second more than a track line holds. The track stays but adds
    // nothing to the total, so side A shows the 1:00 of the short one.
    addAudio("long/book.flac", audioTrack("Audio Book", "Reader", 36000));
    addAudio("long/short.flac", audioTrack("Short", "Reader", 60));
    EXPECT_EQ(run({"--one-file", "long"}), kExitSuccess);
    EXPECT_EQ(files_.contents("long.txt"), "long\n/group Reader\nAudio Book\nShort 1:00\n/sideb\nlong - Side B\n");
    EXPECT_EQ(err_.str(), "cassfold-import: long: Audio Book: 10:00:00 is longer than a track line holds (9:59:59), "
                          "kept without a length\n"
                          "Side A: 2 tracks, 1:00 (1 track without a length) (long.txt)\n"
                          "Side B: 0 tracks, 0:00 (long.txt)\n");
}

TEST_F(ImportRunTest, NamesUnreadableSourcesAndGoesOn) {
    files_.add("good.pls", "[playlist]\nFile1=x.mp3\nTitle1=X\nLength1=60\n");
    files_.add("x.mp3", "");
    files_.add("bad.pls", "not a playlist\n");
    // One readable source is enough for success. The prefix comes from the first source named,
    // even though it is missing, while the title comes from the playlist that was read.
    EXPECT_EQ(run({"missing.m3u", "bad.pls", "good.pls"}), kExitSuccess);
    EXPECT_EQ(err_.str(), "cassfold-import: missing.m3u: No such file or directory\n"
                          "cassfold-import: bad.pls: not a PLS playlist (no [playlist] section)\n"
                          "Side A: 1 track, 1:00 (missing-a.txt)\n"
                          "Side B: 0 tracks, 0:00 (missing-b.txt)\n");
    EXPECT_EQ(files_.contents("missing-a.txt"), "good\nX 1:00\n");
}

TEST_F(ImportRunTest, NothingUsableIsAFailureAndWritesNothing) {
    files_.add("empty.m3u", "#EXTM3U\n");
    EXPECT_EQ(run({"empty.m3u", "nowhere"}), kExitFailure);
    // The empty playlist gets no line of its own; only the source that cannot be found does.
    EXPECT_EQ(err_.str(), "cassfold-import: nowhere: No such file or directory\n"
                          "cassfold-import: no tracks to write; nothing written\n");
    EXPECT_FALSE(files_.has("empty-a.txt"));
}

TEST_F(ImportRunTest, TracksThatDoNotFitSayByHowMuch) {
    // In this order the best cut is 2000 against 1600 seconds. 2000 is 33:20, which is 3:20 over a
    // C60 side.
    files_.add("long.m3u", "#EXTINF:1000,A\na.mp3\n#EXTINF:1000,B\nb.mp3\n#EXTINF:800,C\nc.mp3\n#EXTINF:800,D\nd.mp3\n");
    for (const char* audio : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}) files_.add(audio, "");
    EXPECT_EQ(run({"--tape=C60", "long.m3u"}), kExitFailure);
    EXPECT_EQ(err_.str(), "cassfold-import: the tracks do not fit a C60 (30:00 a side): the best split in this "
                          "order needs 33:20 a side, 3:20 more; --split=fit makes them fit; nothing written\n");
    EXPECT_FALSE(files_.has("long-a.txt"));

    // The stream keeps the text of earlier runs, so it is emptied before the next exact
    // comparison.
    err_.str("");
    EXPECT_EQ(run({"--tape=C46", "--split=fit", "long.m3u"}), kExitFailure);
    // Even the best split needs 1000 + 800 = 1800 seconds a side, 420 more than the 1380 of a C46.
    // The message no longer suggests --split=fit, as it was already given.
    EXPECT_EQ(err_.str(), "cassfold-import: the tracks do not fit a C46 (23:00 a side): the best split needs "
                          "30:00 a side, 7:00 more; nothing written\n");

    err_.str("");
    // The same 1800 seconds fill a C60 side exactly, and an exact fill fits.
    EXPECT_EQ(run({"--tape=C60", "--split=fit", "long.m3u"}), kExitSuccess);
    EXPECT_EQ(files_.contents("long-a.txt"), "long\nB 16:40\nD 13:20\n");
    EXPECT_EQ(files_.contents("long-b.txt"), "long - Side B\nA 16:40\nC 13:20\n");
}

TEST_F(ImportRunTest, ExistingFilesAreReplacedOnlyWithForce) {
    files_.add("mix.m3u", "#EXTINF:60,Song\na.mp3\n");
    files_.add("a.mp3", "");
    files_.add("mix-b.txt", "keep me\n");
    // Only side B's file is in the way, yet side A must not be written either: the check covers
    // both files before the first write.
    EXPECT_EQ(run({"mix.m3u"}), kExitFailure);
    EXPECT_EQ(err_.str(), "cassfold-import: mix-b.txt exists; --force replaces it\n");
    EXPECT_FALSE(files_.has("mix-a.txt"));
    EXPECT_EQ(files_.contents("mix-b.txt"), "keep me\n");
    EXPECT_EQ(run({"--force", "mix.m3u"}), kExitSuccess);
    // The single track went to side A, so side B holds just its title line.
    EXPECT_EQ(files_.contents("mix-b.txt"), "mix - Side B\n");
}

TEST_F(ImportRunTest, ManyTracksAreWrittenWithAWordAboutTheLabel) {
    std::string playlist;
    // A hundred equal tracks split into 50 a side, more than the 39 rows of the label. That gives
    // a message but no failure.
    for (int i = 0; i < 100; ++i) playlist += "#EXTINF:60,Song " + std::to_string(i) + "\ns" + std::to_string(i) + ".mp3\n";
    files_.add("long.m3u", playlist);
    EXPECT_EQ(run({"long.m3u"}), kExitSuccess);
    EXPECT_NE(err_.str().find("cassfold-import: Side A has 50 tracks; the label shows 39 rows a side\n"),
              std::string::npos)
        << err_.str();
}

}  // namespace
