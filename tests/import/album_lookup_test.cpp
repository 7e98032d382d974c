/*
 * Checks how lookUpAlbum finds a release on MusicBrainz and its picture at the Cover Art Archive,
 * and how a release is then laid on two sides, without using the network. A test scripts the web
 * client's answers by URL, fills a LookupRequest and runs the lookup through a PoliteFetcher on a
 * fake clock. It then checks the status and the reason or notes, and in several tests the exact
 * URLs asked for, so that a needless request fails too. The ReleaseSides tests build Release
 * values by hand and need no web client.
 */
#include "import/album_lookup.h"

#include <gtest/gtest.h>

#include "support/lookup_fixtures.h"
#include "support/web_fakes.h"

namespace {

constexpr const char* kServer = "http://mb.test";
constexpr const char* kCoverServer = "http://caa.test";
// Serves both as the search address and, with an MBID added, as the address of one release.
// Searches are scripted and listed under it without their query text.
constexpr const char* kSearchUrl = "http://mb.test/ws/2/release/";
// The length is given because the bytes hold NULs: built from the bare literal, the string would
// end after its first four bytes. The 11 counts up to and including the NUL after JFIF.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + "rest of the picture";

std::string releaseUrl(const std::string& mbid) { return std::string(kSearchUrl) + mbid; }
std::string coverUrl(const std::string& mbid) { return std::string(kCoverServer) + "/release/" + mbid + "/front-500"; }

// A successful answer with the given body. The type can be set apart from the bytes, so that tests
// can make the two disagree or leave the type empty.
WebResponse image(std::string bytes, std::string type = "image/jpeg") {
    return WebResponse{200, std::move(type), "", std::nullopt, std::move(bytes)};
}

// Scripts two releases but a cover for the first one only. No search answer is set here, so a test
// that searches must script its own before it calls search().
class AlbumLookupTest : public ::testing::Test {
protected:
    AlbumLookupTest() {
        web_.answerJson(releaseUrl(kHarbourMbid), lookupFixture("release-harbour-lights.json"));
        web_.answerJson(releaseUrl(kCassetteMbid), lookupFixture("release-summer-drive-cassette.json"));
        web_.answer(coverUrl(kHarbourMbid), image(kJpeg));
    }
    // Leaves the request's cover setting at its default, which asks for the cover: the first test
    // below gets one without setting it.
    LookupOutcome search(const std::string& text, std::optional<int> pick = std::nullopt) {
        LookupRequest request = base();
        request.search = text;
        request.pick = pick;
        return lookUpAlbum(request, fetcher_);
    }
    LookupOutcome release(const std::string& mbid, bool cover = true) {
        LookupRequest request = base();
        request.mbid = mbid;
        request.cover = cover;
        return lookUpAlbum(request, fetcher_);
    }
    // Static and free of the fixture's client, so that tests which make a new client and fetcher
    // for each case can start from the same request.
    static LookupRequest base() {
        LookupRequest request;
        request.server = kServer;
        request.coverServer = kCoverServer;
        return request;
    }

    // The order of these three matters: members are built in the order they are declared, and the
    // client takes the clock, the fetcher both.
    FakeWaitClock clock_;
    ScriptedWebClient web_{clock_};
    PoliteFetcher fetcher_{web_, clock_, "cassfold/test"};
};

TEST_F(AlbumLookupTest, AClearBestMatchIsTakenWithItsCover) {
    web_.answerJson(kSearchUrl, lookupFixture("search-harbour-lights.json"));
    const LookupOutcome found = search("The Night Rollers - Harbour Lights");
    ASSERT_EQ(found.status, LookupStatus::found) << found.reason;
    EXPECT_EQ(found.release.mbid, kHarbourMbid);
    EXPECT_EQ(found.release.tracks.size(), 5u);
    ASSERT_TRUE(found.cover);
    EXPECT_EQ(found.cover->extension, "jpg");
    EXPECT_EQ(found.cover->bytes, kJpeg);
    EXPECT_TRUE(found.notes.empty());
    // The order is part of the check: the search gives the MBID, the release is fetched by it, and
    // the cover is asked for last.
    EXPECT_EQ(web_.urls(), (std::vector<std::string>{kSearchUrl, releaseUrl(kHarbourMbid), coverUrl(kHarbourMbid)}));
    // Index 2 is the cover request, the third one sent. The check of the URL list above also shows
    // that there is such an entry.
    EXPECT_EQ(web_.received()[2].request.accept, "image/*");
}

TEST_F(AlbumLookupTest, EqualCandidatesAreListedAndAPickTakesOne) {
    web_.answerJson(kSearchUrl, lookupFixture("search-summer-drive.json"));
    const LookupOutcome listed = search("The Night Rollers - Summer Drive");
    ASSERT_EQ(listed.status, LookupStatus::ambiguous);
    ASSERT_EQ(listed.candidates.size(), 3u);
    EXPECT_EQ(listed.candidates[1].mbid, kReissueMbid);
    EXPECT_EQ(listed.reason, "3 releases match \"The Night Rollers - Summer Drive\" without a clear best; "
                             "--pick=N takes the one listed as N");
    // An unclear search stops after one request: no release is fetched until a pick says which.
    EXPECT_EQ(web_.urls(), std::vector<std::string>{kSearchUrl});

    // The cassette says it has no front cover: none is asked for.
    const LookupOutcome picked = search("The Night Rollers - Summer Drive", 1);
    ASSERT_EQ(picked.status, LookupStatus::found) << picked.reason;
    EXPECT_EQ(picked.release.mbid, kCassetteMbid);
    EXPECT_FALSE(picked.cover);
    EXPECT_EQ(picked.notes, std::vector<std::string>{
                                "the Cover Art Archive has no front cover for this release; no /cover line written"});
    // The release being the last URL asked for is what shows that no cover request followed it.
    EXPECT_EQ(web_.urls().back(), releaseUrl(kCassetteMbid));

    // With three candidates, 4 is the first pick out of range. It gives a failure with its own
    // reason, not the ambiguous list again.
    const LookupOutcome past = search("The Night Rollers - Summer Drive", 4);
    EXPECT_EQ(past.status, LookupStatus::failed);
    EXPECT_EQ(past.reason, "--pick=4 is past the 3 releases found for \"The Night Rollers - Summer Drive\"");
}

TEST_F(AlbumLookupTest, WhenTheBestIsClear) {
    // Makes a search answer with one release for each score. The first has the Harbour Lights MBID
    // and any later one the reissue's, so the MBID found tells whether the first was taken.
    const auto searchWith = [](const std::vector<int>& scores) {
        std::string body = "{\"releases\": [";
        for (std::size_t i = 0; i < scores.size(); ++i) {
            body += std::string(i > 0 ? "," : "") + "{\"id\": \"" + (i == 0 ? kHarbourMbid : kReissueMbid) +
                    "\", \"title\": \"T\", \"score\": " + std::to_string(scores[i]) + "}";
        }
        return body + "]}";
    };
    // The cases sit on both sides of each limit. The least clear score itself is enough and one
    // point below it is not; a lead of exactly kClearLead is enough and a lead one point smaller
    // is not. The last case shows that a best score under 100 can win when the next is far behind.
    const std::pair<std::vector<int>, LookupStatus> cases[] = {
        {{100}, LookupStatus::found},
        {{kLeastClearScore}, LookupStatus::found},
        {{kLeastClearScore - 1}, LookupStatus::ambiguous},  // a lone weak match is not taken either
        {{100, 100 - kClearLead}, LookupStatus::found},
        {{100, 100 - kClearLead + 1}, LookupStatus::ambiguous},
        {{95, 40}, LookupStatus::found},
    };
    // A new clock, client and fetcher for each case, so that a case sees just the answers scripted
    // for it. Only the first candidate's release is scripted, since no case should lead to
    // another.
    for (const auto& [scores, status] : cases) {
        FakeWaitClock clock;
        ScriptedWebClient web(clock);
        PoliteFetcher fetcher(web, clock, "cassfold/test");
        web.answerJson(kSearchUrl, searchWith(scores));
        web.answerJson(releaseUrl(kHarbourMbid), lookupFixture("release-harbour-lights.json"));
        LookupRequest request = base();
        request.search = "Anything";
        // No cover is scripted for these clients, and the test is about the choice alone.
        request.cover = false;
        const LookupOutcome outcome = lookUpAlbum(request, fetcher);
        EXPECT_EQ(outcome.status, status) << scores.front() << " " << scores.size() << ": " << outcome.reason;
        if (status == LookupStatus::found) {
            EXPECT_EQ(outcome.release.mbid, kHarbourMbid);
        }
    }
}

// With an MBID given and the cover turned off, the whole lookup is one request. An empty notes
// list shows that a cover which was not wanted is not reported as lacking.
TEST_F(AlbumLookupTest, AnMbidIsFetchedWithoutSearching) {
    const LookupOutcome found = release(kHarbourMbid, false);
    ASSERT_EQ(found.status, LookupStatus::found) << found.reason;
    EXPECT_FALSE(found.cover);
    EXPECT_TRUE(found.notes.empty());
    EXPECT_EQ(web_.urls(), std::vector<std::string>{releaseUrl(kHarbourMbid)});
}

TEST_F(AlbumLookupTest, FailuresOfMusicBrainzAreOneReason) {
    // Left unscripted on purpose: the client's answer for an unknown address must come out as a
    // release that does not exist, not as a server failure.
    const std::string missing = "9f8e7d6c-5b4a-4392-8a1b-0c9d8e7f6a5b";
    web_.answer(releaseUrl("11111111-1111-4111-8111-111111111111"), WebResponse{500, "text/html", "", std::nullopt, "oops"});
    web_.answer(releaseUrl("22222222-2222-4222-8222-222222222222"), WebResponse{503, "text/html", "", std::nullopt, ""});
    // The closing brace is left out, so the answer arrives with success but does not parse.
    web_.answerJson(releaseUrl("33333333-3333-4333-8333-333333333333"), "{\"id\": \"33333333-3333-4333-8333-333333333333\"");
    web_.fail(releaseUrl("44444444-4444-4444-8444-444444444444"), "Couldn't connect to server");
    const std::pair<std::string, std::string> cases[] = {
        {missing, "MusicBrainz has no release " + missing},
        {"11111111-1111-4111-8111-111111111111", "MusicBrainz at http://mb.test answered with status 500"},
        {"22222222-2222-4222-8222-222222222222", "MusicBrainz at http://mb.test is busy (status 503); try again later"},
        {"33333333-3333-4333-8333-333333333333", "MusicBrainz at http://mb.test gave a bad answer: the answer is not a JSON object"},
        {"44444444-4444-4444-8444-444444444444", "cannot reach MusicBrainz at http://mb.test: Couldn't connect to server"},
    };
    for (const auto& [mbid, reason] : cases) {
        // The cover is asked for by default here, yet coverFailed must stay false: the lookup ends
        // at the release, before any cover request.
        const LookupOutcome outcome = release(mbid);
        EXPECT_EQ(outcome.status, LookupStatus::failed) << mbid;
        EXPECT_EQ(outcome.reason, reason);
        EXPECT_FALSE(outcome.coverFailed);
    }

    // A search that succeeds with an empty list is a failure with its own reason, not an ambiguous
    // outcome with no candidates.
    web_.answerJson(kSearchUrl, "{\"created\": \"2026-12-30T10:00:00Z\", \"count\": 0, \"offset\": 0, \"releases\": []}");
    EXPECT_EQ(search("Nobody - Nothing").reason, "MusicBrainz found no release for \"Nobody - Nothing\"");
}

TEST_F(AlbumLookupTest, TheCoverIsAnImageOrNoneOrAFailure) {
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + "IHDR";
    // The four size bytes after RIFF hold NULs, so the length must be given: 4 for RIFF, 4 for the
    // size, 4 for WEBP and 4 for the chunk name make 16.
    const std::string webp = std::string("RIFF\x10\x00\x00\x00WEBPVP8 ", 16);
    // One row for each way a cover request can end. A row with an extension expects a cover, a row
    // with a problem expects a failed lookup, and a row with neither expects a found release
    // without a cover. No row sets both.
    const struct {
        std::expected<WebResponse, std::string> answer;
        const char* extension;  // null: no cover
        const char* problem;    // null: found
    } cases[] = {
        {image(png, "image/png"), "png", nullptr},
        {image(webp, "image/webp"), "webp", nullptr},
        {image(kJpeg, ""), "jpg", nullptr},  // the bytes say what it is, not the type
        {WebResponse{404, "text/plain", "", std::nullopt, "Not Found"}, nullptr, nullptr},
        {image("<html>Please log in</html>", "text/html"), nullptr,
         "the Cover Art Archive at http://caa.test gave a bad answer: the front cover is no JPEG, PNG or WebP image (text/html)"},
        {image("GIF89a", ""), nullptr,
         "the Cover Art Archive at http://caa.test gave a bad answer: the front cover is no JPEG, PNG or WebP image (no type given)"},
        {image("RIFF\x10\x00\x00\x00WAVEfmt ", "audio/wav"), nullptr,
         "the Cover Art Archive at http://caa.test gave a bad answer: the front cover is no JPEG, PNG or WebP image (audio/wav)"},
        {WebResponse{502, "text/html", "", std::nullopt, ""}, nullptr,
         "the Cover Art Archive at http://caa.test answered with status 502"},
        {std::unexpected(std::string("no answer in time (10 s to connect, 30 s in all)")), nullptr,
         "cannot reach the Cover Art Archive at http://caa.test: no answer in time (10 s to connect, 30 s in all)"},
    };
    for (const auto& one : cases) {
        FakeWaitClock clock;
        ScriptedWebClient web(clock);
        PoliteFetcher fetcher(web, clock, "cassfold/test");
        web.answerJson(releaseUrl(kHarbourMbid), lookupFixture("release-harbour-lights.json"));
        // An answer holding an error stands for a request that got no response at all, which the
        // client scripts through fail() and not as a status.
        if (one.answer) {
            web.answer(coverUrl(kHarbourMbid), *one.answer);
        } else {
            web.fail(coverUrl(kHarbourMbid), one.answer.error());
        }
        LookupRequest request = base();
        request.mbid = kHarbourMbid;
        const LookupOutcome outcome = lookUpAlbum(request, fetcher);
        // A cover that goes wrong fails the whole lookup even though the release was read.
        // coverFailed is what tells this apart from a failure of MusicBrainz.
        if (one.problem) {
            EXPECT_EQ(outcome.status, LookupStatus::failed);
            EXPECT_EQ(outcome.reason, one.problem);
            EXPECT_TRUE(outcome.coverFailed);
            continue;
        }
        ASSERT_EQ(outcome.status, LookupStatus::found) << outcome.reason;
        if (one.extension) {
            ASSERT_TRUE(outcome.cover);
            EXPECT_EQ(outcome.cover->extension, one.extension);
            EXPECT_TRUE(outcome.notes.empty());
        } else {
            EXPECT_FALSE(outcome.cover);
            // A status of 404 means there is no cover, which is no failure: the release is still
            // found, and one note says what is lacking.
            EXPECT_EQ(outcome.notes.size(), 1u);
        }
    }
}

// Builds a release from its media formats and pairs of track number and seconds. The number is
// also used as the title, and the track artist is left empty.
Release withNumbers(const std::vector<std::string>& formats, const std::vector<std::pair<const char*, int>>& tracks) {
    Release release;
    release.mediaFormats = formats;
    for (const auto& [number, seconds] : tracks) release.tracks.push_back({number, number, "", seconds});
    return release;
}

// Letters count in either case, so a2 goes to side A. The sides hold indexes into the release's
// tracks: 60 + 30 gives 90 seconds on A, 50 + 20 gives 70 on B, and the tape needs the longer
// side, 90.
TEST(ReleaseSides, ACassetteNumberedAAndBKeepsItsSides) {
    const Release cassette = withNumbers({"Cassette"}, {{"A1", 60}, {"a2", 30}, {"B1", 50}, {"b2", 20}});
    ASSERT_TRUE(hasOwnSides(cassette));
    const SideSplit split = releaseSides(cassette);
    EXPECT_EQ(split.sideA, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(split.sideB, (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(split.secondsA, 90);
    EXPECT_EQ(split.secondsB, 70);
    EXPECT_EQ(split.neededSeconds, 90);
    EXPECT_EQ(split.status, SplitStatus::fits);

    // To keep its own sides a release must be a single cassette with each track numbered A or B
    // and then digits only, and with something on side A. The format's case does not matter. Most
    // rows break one of these rules.
    const std::pair<Release, bool> cases[] = {
        {withNumbers({"cassette"}, {{"A1", 1}}), true},  // side B may be empty
        {withNumbers({"Cassette", "Cassette"}, {{"A1", 1}, {"B1", 1}, {"A1", 1}, {"B1", 1}}), false},  // four sides
        {withNumbers({"CD"}, {{"A1", 1}, {"B1", 1}}), false},
        {withNumbers({"12\" Vinyl"}, {{"A1", 1}, {"B1", 1}}), false},
        {withNumbers({"Cassette", "CD"}, {{"A1", 1}, {"1", 1}}), false},
        {withNumbers({""}, {{"A1", 1}, {"B1", 1}}), false},
        {withNumbers({"Cassette"}, {{"1", 1}, {"2", 1}}), false},
        {withNumbers({"Cassette"}, {{"A1", 1}, {"C1", 1}}), false},  // a second cassette's sides
        {withNumbers({"Cassette"}, {{"A", 1}, {"B", 1}}), false},
        {withNumbers({"Cassette"}, {{"A1a", 1}, {"B1", 1}}), false},
        {withNumbers({"Cassette"}, {{"B1", 1}, {"B2", 1}}), false},  // nothing on side A
        {withNumbers({"Cassette"}, {}), false},
    };
    for (const auto& [release, own] : cases) {
        // The message reads the first format, so each case must list at least one, even if it is
        // empty.
        EXPECT_EQ(hasOwnSides(release), own) << release.mediaFormats.front() << " " << release.tracks.size();
    }
}

TEST(ReleaseSides, TheReleaseBecomesOneTrackList) {
    Release release = withNumbers({"CD"}, {{"1", 61}, {"2", 0}});
    release.title = "Album";
    release.artist = "Band & Friend";
    // withNumbers takes plain seconds, so an unknown length has to be made afterwards. It must
    // stay unknown in the track list and not turn into 0.
    release.tracks[1].seconds.reset();
    release.tracks[1].artist = "Guest";
    const TrackList list = releaseTrackList(release);
    EXPECT_EQ(list.name, "Album");
    EXPECT_EQ(list.albumArtist, "Band & Friend");
    ASSERT_EQ(list.tracks.size(), 2u);
    EXPECT_EQ(list.tracks[0].title, "1");
    EXPECT_EQ(list.tracks[0].seconds, 61);
    EXPECT_EQ(list.tracks[0].albumArtist, "Band & Friend");
    EXPECT_EQ(list.tracks[1].artist, "Guest");
    EXPECT_EQ(list.tracks[1].seconds, std::nullopt);
}

}  // namespace
