/*
 * Looks albums up from the command line and writes their side files and cover, with the web, the
 * clock and the file system replaced by fakes. The first tests cover the lookup's options, its
 * user agent and the prefix made from a title. The fixture then scripts the answers of both
 * servers, and run() parses the words, adds the two server addresses and calls runLookup.
 * Candidate lists arrive in out_ and messages in err_. Failed runs are also checked for files they
 * must not leave behind.
 */
#include "app/import/lookup_run.h"

#include <sstream>

#include <gtest/gtest.h>

#include "app/import/import_run.h"
#include "support/import_fakes.h"
#include "support/lookup_fixtures.h"
#include "support/web_fakes.h"

namespace {

// run() passes these two addresses as options, and the scripted answers are filed under them, so
// both sides have to agree.
constexpr const char* kServer = "http://mb.test";
constexpr const char* kCoverServer = "http://caa.test";
const std::string kReleaseUrl = std::string(kServer) + "/ws/2/release/";
// The length is given because the bytes contain zeros: without it the string would end after the
// first four. The 11 counts the last zero too.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + "picture";

// The pointers lead into words, which stays unchanged until the parser returns. A null closes the
// list, as in main's argv.
std::expected<ImportOptions, std::string> parse(std::vector<std::string> words) {
    words.insert(words.begin(), "cassfold-import");
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return parseImportOptions(static_cast<int>(words.size()), pointers.data());
}

// An accepted command line gives an empty string, so a row that is wrongly accepted shows up as a
// mismatch with its message.
std::string refusal(std::vector<std::string> words) {
    const std::expected<ImportOptions, std::string> options = parse(std::move(words));
    return options ? std::string() : options.error();
}

TEST(LookupOptions, ReadsTheLookupsOptions) {
    // Values appear both after an equals sign and as the next word, as --lookup and --cover-server
    // have them here.
    const std::expected<ImportOptions, std::string> parsed =
        parse({"--lookup", "The Night Rollers - Summer Drive", "--pick=2", "--server=http://127.0.0.1:8080/",
               "--cover-server", "https://caa.mirror/art//", "--timeout=5", "--no-cover", "--split=release"});
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->lookup, "The Night Rollers - Summer Drive");
    EXPECT_TRUE(parsed->looksUp());
    EXPECT_EQ(parsed->pick, 2);
    // Slashes at the end are dropped, one here and two on the next line, so that a path starting
    // with a slash can be joined on.
    EXPECT_EQ(parsed->server, "http://127.0.0.1:8080");
    EXPECT_EQ(parsed->coverServer, "https://caa.mirror/art");
    EXPECT_EQ(parsed->timeoutSeconds, 5);
    EXPECT_TRUE(parsed->noCover);
    // --split=release sets this flag; an explicit --split=fit below leaves it false and sets the
    // split mode.
    EXPECT_TRUE(parsed->ownSides);
    EXPECT_TRUE(parsed->splitGiven);

    const std::expected<ImportOptions, std::string> release = parse({"--release=5B11F4CE-A62D-471E-81FC-A69A8278C7DA", "--split=fit"});
    ASSERT_TRUE(release) << release.error();
    // The ID was typed in capitals and must compare equal to the constant that the scripted
    // addresses use.
    EXPECT_EQ(release->release, kHarbourMbid);
    EXPECT_EQ(release->split, SplitMode::fit);
    EXPECT_FALSE(release->ownSides);
    EXPECT_EQ(release->timeoutSeconds, kDefaultTimeoutSeconds);

    // Without --split, a cassette's own sides are the default; a plain import keeps its default.
    EXPECT_FALSE(parse({"--release", kHarbourMbid})->splitGiven);
    EXPECT_FALSE(parse({"a.m3u"})->splitGiven);
}

TEST(LookupOptions, RefusesWhatDoesNotApply) {
    // The rows fall into groups: options that need a lookup, ways of naming the album that exclude
    // each other, and values out of range. Numbers are tried just outside their limits, 0 and 11
    // for --pick, 0 and 601 for --timeout, and must be digits throughout, so 2x and +2 fail. A
    // server address needs a scheme and a host and may not carry a query. --no-cover on its own is
    // told what it applies to, not that a source is missing.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--lookup", "A - B", "mix.m3u"}, "a lookup reads no source, but 'mix.m3u' was named"},
        {{"--lookup", "A - B", "--release", kHarbourMbid}, "--lookup and --release both name the album; give one of them"},
        {{"--release", kHarbourMbid, "--pick=1"},
         "option '--pick' chooses among a search's releases; --release names one already"},
        {{"--pick=1", "mix.m3u"}, "option '--pick' applies only to --lookup and --release"},
        {{"--no-cover", "mix.m3u"}, "option '--no-cover' applies only to --lookup and --release"},
        {{"mix.m3u", "--timeout=5"}, "option '--timeout' applies only to --lookup and --release"},
        {{"--server=http://x", "mix.m3u"}, "option '--server' applies only to --lookup and --release"},
        {{"--cover-server=http://x", "mix.m3u"}, "option '--cover-server' applies only to --lookup and --release"},
        {{"--split=release", "mix.m3u"}, "--split=release applies only to --lookup and --release"},
        {{"--no-cover"}, "option '--no-cover' applies only to --lookup and --release"},
        {{"--lookup", " "}, "option '--lookup' needs \"ARTIST - ALBUM\" or an album's title"},
        {{"--lookup="}, "option '--lookup' needs \"ARTIST - ALBUM\" or an album's title"},
        {{"--lookup", " - "}, "option '--lookup' needs \"ARTIST - ALBUM\" or an album's title"},
        {{"--release=5b11f4ce"},
         "option '--release' takes a MusicBrainz release ID (8-4-4-4-12 hexadecimal digits), not '5b11f4ce'"},
        {{"--lookup=A - B", "--pick=0"}, "option '--pick' takes a number from 1 to 10, not '0'"},
        {{"--lookup=A - B", "--pick=11"}, "option '--pick' takes a number from 1 to 10, not '11'"},
        {{"--lookup=A - B", "--pick=2x"}, "option '--pick' takes a number from 1 to 10, not '2x'"},
        {{"--lookup=A - B", "--pick=+2"}, "option '--pick' takes a number from 1 to 10, not '+2'"},
        {{"--lookup=A - B", "--timeout=0"}, "option '--timeout' takes seconds from 1 to 600, not '0'"},
        {{"--lookup=A - B", "--timeout=601"}, "option '--timeout' takes seconds from 1 to 600, not '601'"},
        {{"--lookup=A - B", "--server=ftp://x"}, "option '--server' takes an http:// or https:// address, not 'ftp://x'"},
        {{"--lookup=A - B", "--server=http://"}, "option '--server' takes an http:// or https:// address, not 'http://'"},
        {{"--lookup=A - B", "--server=musicbrainz.org"},
         "option '--server' takes an http:// or https:// address, not 'musicbrainz.org'"},
        {{"--lookup=A - B", "--cover-server=http://x/?a=b"},
         "option '--cover-server' takes an http:// or https:// address, not 'http://x/?a=b'"},
        {{"--lookup=A - B", "--split=side"}, "option '--split' takes order, fit or release, not 'side'"},
        {{"--lookup"}, "option '--lookup' needs an argument"},
    };
    for (const auto& [words, error] : cases) EXPECT_EQ(refusal(words), error);
}

TEST(LookupOptions, NamesTheProgramAndItsAddressToTheServices) {
    const std::string agent = lookupUserAgent();
    // With a start position of 0, rfind can match only at the very beginning, so this tests the
    // prefix.
    EXPECT_EQ(agent.rfind("cassfold/", 0), 0u) << agent;
    EXPECT_NE(agent.find(" ( http"), std::string::npos) << agent;
    EXPECT_EQ(agent.back(), ')');
}

TEST(LookupOptions, PrefixesFromTitles) {
    // ASCII letters become lower case, each run of spaces and punctuation becomes one dash, and
    // none is left at either end. Slashes and dots go the same way, so a title cannot lead into
    // another folder. A title with nothing left falls back to "tape".
    const std::pair<const char*, const char*> cases[] = {
        {"Harbour Lights", "harbour-lights"},
        {"Summer Drive!", "summer-drive"},
        {"  ...Around the World in 80 Days / Part 2  ", "around-the-world-in-80-days-part-2"},
        {"../../etc/passwd", "etc-passwd"},
        {"Ágætis byrjun", "Ágætis-byrjun"},  // letters beyond ASCII as they are
        {"!!!", "tape"},
        {"", "tape"},
    };
    for (const auto& [title, prefix] : cases) EXPECT_EQ(titlePrefix(title), prefix) << title;
}

// Each test gets a fresh fixture, so files, scripted answers and messages do not carry over from
// one test to the next; runs inside one test do share them.
class LookupRunTest : public ::testing::Test {
protected:
    // Only the Harbour Lights release has a cover scripted, which is why the cassette's run
    // reports none. kReleaseUrl without an ID stands for the search, and it is also the beginning
    // of both release addresses.
    LookupRunTest() {
        web_.answerJson(kReleaseUrl + kHarbourMbid, lookupFixture("release-harbour-lights.json"));
        web_.answerJson(kReleaseUrl + kCassetteMbid, lookupFixture("release-summer-drive-cassette.json"));
        web_.answer(std::string(kCoverServer) + "/release/" + kHarbourMbid + "/front-500",
                    WebResponse{200, "image/jpeg", "", std::nullopt, kJpeg});
        web_.answerJson(kReleaseUrl, lookupFixture("search-summer-drive.json"));
    }
    int run(std::vector<std::string> words) {
        // Added to every command line, so the tests leave the two server options out.
        words.insert(words.end(), {std::string("--server=") + kServer, std::string("--cover-server=") + kCoverServer});
        const std::expected<ImportOptions, std::string> parsed = parse(std::move(words));
        EXPECT_TRUE(parsed) << parsed.error();
        // EXPECT_TRUE does not stop the function, so this keeps a refused command line from being
        // dereferenced.
        if (!parsed) return -1;
        return runLookup(*parsed, LookupServices{files_, web_, clock_}, out_, err_);
    }
    // Whether any file at all was written.
    bool wroteNothing() const {
        // These are the names that the two releases give without -o. A run with its own prefix has
        // to check its files itself.
        for (const char* name : {"harbour-lights-a.txt", "harbour-lights-b.txt", "harbour-lights-cover.jpg",
                                 "summer-drive-a.txt", "summer-drive-b.txt"}) {
            if (files_.has(name)) return false;
        }
        return true;
    }

    // Declared before web_, which is built from it: members are initialised in the order of their
    // declaration.
    FakeWaitClock clock_;
    ScriptedWebClient web_{clock_};
    MemoryFileSystem files_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(LookupRunTest, AReleaseBecomesSideFilesAndACover) {
    // Without --split the tracks are shared in their order, as this release has no cassette sides.
    // Side A has 4:42 + 6:40 = 11:22, leaving 11:38 of 23:00. Side B has 5:03 + 4:30 = 9:33, as
    // Interlude has no length and adds nothing.
    EXPECT_EQ(run({"--release", kHarbourMbid, "--tape=C46"}), kExitSuccess);
    // Only the track credited differently from the album keeps its artist in front; the group line
    // covers the other.
    EXPECT_EQ(files_.contents("harbour-lights-a.txt"),
              "Harbour Lights\n/group The Night Rollers feat. Mira Vale\n/cover harbour-lights-cover.jpg\n"
              "Coastline 4:42\nThe Night Rollers & Tom Oaks - Harbour Lights 6:40\n");
    EXPECT_EQ(files_.contents("harbour-lights-b.txt"),
              "Harbour Lights - Side B\nCassette Heart 5:03\nInterlude\nLong Way Home 4:30\n");
    // The picture is stored byte for byte, zeros included.
    EXPECT_EQ(files_.contents("harbour-lights-cover.jpg"), kJpeg);
    EXPECT_EQ(err_.str(), "cassfold-import: track 4 (Interlude): MusicBrainz has no length for it\n"
                          "Side A: 2 tracks, 11:22 of 23:00, 11:38 left (harbour-lights-a.txt)\n"
                          "Side B: 3 tracks, 9:33 of 23:00, 13:27 left (1 track without a length) (harbour-lights-b.txt)\n"
                          "Cover: harbour-lights-cover.jpg\n");
    // Nothing goes to the output stream when a release is written; the summary belongs to the
    // messages.
    EXPECT_EQ(out_.str(), "");
}

TEST_F(LookupRunTest, ThePrefixPlacesTheCoverBesideTheSideFiles) {
    EXPECT_EQ(run({"--release", kHarbourMbid, "-o", "tapes/mix", "--one-file"}), kExitSuccess);
    const std::string text = files_.contents("tapes/mix.txt");
    // Only the lines before the first track are compared. The /cover line names the picture
    // without the tapes/ folder, because the text file lies in that folder too.
    EXPECT_EQ(text.substr(0, text.find("Coastline")),
              "Harbour Lights\n/group The Night Rollers feat. Mira Vale\n/cover mix-cover.jpg\n");
    EXPECT_NE(text.find("\n/sideb\nHarbour Lights - Side B\n"), std::string::npos) << text;
    EXPECT_EQ(files_.contents("tapes/mix-cover.jpg"), kJpeg);

    // Without a cover there is no /cover line and no picture.
    EXPECT_EQ(run({"--release", kHarbourMbid, "-o", "plain", "--no-cover"}), kExitSuccess);
    EXPECT_EQ(files_.contents("plain-a.txt").find("/cover"), std::string::npos);
    EXPECT_FALSE(files_.has("plain-cover.jpg"));
}

TEST_F(LookupRunTest, ACassetteKeepsItsOwnSidesUnlessToldOtherwise) {
    // The search alone has no clear best, so --pick=1 chooses the cassette. Its own sides are kept
    // although they are uneven: 4:05 + 5:12 + 10:00 = 19:17 against 3:18 + 3:21 = 6:39.
    EXPECT_EQ(run({"--lookup", "The Night Rollers - Summer Drive", "--pick=1"}), kExitSuccess);
    EXPECT_EQ(files_.contents("summer-drive-a.txt"),
              "Summer Drive\n/group The Night Rollers\nMidnight Highway 4:05\nNeon Lights Over the Harbour 5:12\n"
              "Side Long Suite 10:00\n");
    EXPECT_EQ(files_.contents("summer-drive-b.txt"), "Summer Drive - Side B\nTide Pool 3:18\nSummer Drive 3:21\n");
    // A release without a cover is still a success: a message replaces the picture and the /cover
    // line. With no tape chosen, the summary shows totals without time left.
    EXPECT_EQ(err_.str(), "cassfold-import: the Cover Art Archive has no front cover for this release; no /cover line written\n"
                          "Side A: 3 tracks, 19:17 (summer-drive-a.txt)\n"
                          "Side B: 2 tracks, 6:39 (summer-drive-b.txt)\n");

    err_.str("");
    // An explicit --split=order gives up the cassette's sides. Cutting after two tracks makes the
    // longer side 16:39 instead of 19:17, so Side Long Suite moves to side B.
    EXPECT_EQ(run({"--release", kCassetteMbid, "--split=order", "-o", "anew"}), kExitSuccess);
    EXPECT_EQ(files_.contents("anew-b.txt"), "Summer Drive - Side B\nSide Long Suite 10:00\nTide Pool 3:18\nSummer Drive 3:21\n");

    err_.str("");
    // A C30 side holds 15:00, and side A's 19:17 is 4:17 too long. The sides were asked for by
    // name, so the run fails and does not share the tracks anew.
    EXPECT_EQ(run({"--release", kCassetteMbid, "--split=release", "--tape=C30", "-o", "short"}), kExitFailure);
    EXPECT_EQ(err_.str(), "cassfold-import: side A of the release runs 19:17, 4:17 over a C30 (15:00 a side); "
                          "--split=order or --split=fit shares the tracks anew; nothing written\n");
    EXPECT_FALSE(files_.has("short-a.txt"));

    err_.str("");
    // Asked for by name, the release's own sides must exist. Without the option this same release
    // is simply split in order.
    EXPECT_EQ(run({"--release", kHarbourMbid, "--split=release"}), kExitFailure);
    EXPECT_EQ(err_.str(), "cassfold-import: --split=release needs a cassette release numbered A1..., B1...; "
                          "Harbour Lights is none; nothing written\n");
    EXPECT_FALSE(files_.has("harbour-lights-a.txt"));
}

TEST_F(LookupRunTest, CandidatesWithoutAClearBestAreListedAndNothingIsWritten) {
    EXPECT_EQ(run({"--lookup", "The Night Rollers - Summer Drive"}), kExitFailure);
    // The list goes to the output stream and the explanation to the messages. The leading numbers
    // are the ones --pick takes, and the third entry shows that year and country are left out when
    // they are not known.
    EXPECT_EQ(out_.str(),
              "1. The Night Rollers - Summer Drive (1987, GB, Cassette, 5 tracks) 0d0c3a3e-8f5b-4c55-9d1e-1f6f3f0c8a01\n"
              "2. The Night Rollers - Summer Drive (1995, DE, CD, 7 tracks) 7e2b6c4d-1a9f-4e8b-b3c2-5d6e7f8a9b0c\n"
              "3. Night Rollers vs. DJ Tidal - Summer Drive (Remixes) (2xCD, 14 tracks) 3c9a1b2d-4e5f-4a6b-8c7d-9e0f1a2b3c4d\n");
    EXPECT_EQ(err_.str(), "cassfold-import: 3 releases match \"The Night Rollers - Summer Drive\" without a clear best; "
                          "--pick=N takes the one listed as N; nothing written\n");
    EXPECT_TRUE(wroteNothing());
}

TEST_F(LookupRunTest, EveryFailureIsOneLineAndNothingIsWritten) {
    // Takes away the JPEG that the fixture scripted, so that the HTML page can answer at the same
    // address.
    web_.clear(std::string(kCoverServer) + "/release/" + kHarbourMbid + "/front-500");
    web_.answer(std::string(kCoverServer) + "/release/" + kHarbourMbid + "/front-500",
                WebResponse{200, "text/html", "", std::nullopt, "<html></html>"});
    // The status is 200, but the body is no picture. Unlike a cover that does not exist, a bad
    // answer stops the whole run, side files included.
    EXPECT_EQ(run({"--release", kHarbourMbid}), kExitFailure);
    EXPECT_EQ(err_.str(), "cassfold-import: the Cover Art Archive at http://caa.test gave a bad answer: "
                          "the front cover is no JPEG, PNG or WebP image (text/html); "
                          "--no-cover writes the side files without it; nothing written\n");
    EXPECT_TRUE(wroteNothing());

    err_.str("");
    // The release's scripted answer makes way for a failed connection, whose text must appear in
    // the message unchanged.
    web_.clear(kReleaseUrl + kCassetteMbid);
    web_.fail(kReleaseUrl + kCassetteMbid, "Couldn't connect to server");
    EXPECT_EQ(run({"--release", kCassetteMbid}), kExitFailure);
    EXPECT_EQ(err_.str(), "cassfold-import: cannot reach MusicBrainz at http://mb.test: Couldn't connect to server; "
                          "nothing written\n");
    EXPECT_TRUE(wroteNothing());
}

TEST_F(LookupRunTest, FilesThatExistStopTheRunBeforeAnythingIsWritten) {
    // Only the cover is in the way, yet the side files are held back as well, and the old picture
    // keeps its bytes.
    files_.add("harbour-lights-cover.jpg", "mine");
    EXPECT_EQ(run({"--release", kHarbourMbid}), kExitFailure);
    EXPECT_EQ(err_.str(), "cassfold-import: harbour-lights-cover.jpg exists; --force replaces it\n");
    EXPECT_FALSE(files_.has("harbour-lights-a.txt"));
    EXPECT_EQ(files_.contents("harbour-lights-cover.jpg"), "mine");

    // The first run left no files, so with --force this one replaces just the picture and creates
    // the side files.
    EXPECT_EQ(run({"--release", kHarbourMbid, "--force"}), kExitSuccess);
    EXPECT_EQ(files_.contents("harbour-lights-cover.jpg"), kJpeg);

    // A side file that cannot be written takes the new cover away with it.
    files_.failCommit("again-b.txt", "No space left on device");
    // The new prefix has no files in the way, so the run gets as far as writing. Side B fails
    // there, and side A must be gone afterwards along with the cover, leaving no half-finished
    // set.
    EXPECT_EQ(run({"--release", kHarbourMbid, "-o", "again"}), kExitFailure);
    EXPECT_FALSE(files_.has("again-cover.jpg"));
    EXPECT_FALSE(files_.has("again-a.txt"));
}

}  // namespace
