/*
 * Checks the functions that turn typed text or an MBID into MusicBrainz requests, and those that
 * turn the JSON answers into candidates and releases, all without a network. The answers come from
 * fixture files for realistic cases and from inline JSON for odd ones. Faults are handled at two
 * levels: an answer whose overall shape is wrong is refused with a reason, while a single field of
 * the wrong type or out of range counts as absent. Absent track facts are then filled from the
 * recording or from the track's place where possible.
 */
#include "import/musicbrainz_answer.h"

#include <gtest/gtest.h>

#include "support/lookup_fixtures.h"

namespace {

// An MBID is 36 characters, hexadecimal digits in groups of 8-4-4-4-12 parted by dashes, in either
// letter case. The rows that fail each break one part of that.
TEST(MusicBrainzAnswer, TellsMbidsFromOtherText) {
    const std::pair<const char*, bool> cases[] = {
        {"5b11f4ce-a62d-471e-81fc-a69a8278c7da", true},
        {"5B11F4CE-A62D-471E-81FC-A69A8278C7DA", true},
        {"5b11f4ce-a62d-471e-81fc-a69a8278c7d", false},    // one digit short
        {"5b11f4ce-a62d-471e-81fc-a69a8278c7da0", false},  // one too many
        {"5b11f4cea-62d-471e-81fc-a69a8278c7da", false},   // a dash out of place
        {"5b11f4ce-a62d-471e-81fc-a69a8278c7dg", false},   // no hexadecimal digit
        {"", false},
        {"The Night Rollers - Harbour Lights", false},
    };
    for (const auto& [text, mbid] : cases) EXPECT_EQ(isMbid(text), mbid) << text;
}

TEST(MusicBrainzAnswer, SearchesForTitleAndArtistAsPhrases) {
    const struct {
        const char* typed;
        // The search text as the request holds it, with plain spaces and quotes and no
        // percent-encoding.
        const char* query;
    } cases[] = {
        {"The Night Rollers - Summer Drive", "release:\"Summer Drive\" AND artist:\"The Night Rollers\""},
        {"Summer Drive", "release:\"Summer Drive\""},
        // The first " - " parts artist from title; quotes and backslashes stay words.
        {"A - B - C", "release:\"B - C\" AND artist:\"A\""},
        {"Say \"Hi\" \\o/ - Tape", "release:\"Tape\" AND artist:\"Say \\\"Hi\\\" \\\\o/\""},
        {"Sigur Rós - Ágætis byrjun", "release:\"Ágætis byrjun\" AND artist:\"Sigur Rós\""},
        {"  The Night Rollers  -   Summer Drive ", "release:\"Summer Drive\" AND artist:\"The Night Rollers\""},
        {"The Night Rollers - ", "artist:\"The Night Rollers\""},  // every release of the artist
        {" - Summer Drive", "release:\"Summer Drive\""},
    };
    // Both halves are trimmed, and an empty half drops its clause together with the AND. The
    // separator has to be found before any trimming: " - Summer Drive" trimmed first would begin
    // with "- ", and " - " would no longer occur in it.
    for (const auto& [typed, query] : cases) {
        const WebRequest request = releaseSearchRequest("http://mirror", typed);
        EXPECT_EQ(request.url, "http://mirror/ws/2/release/");
        using Query = std::vector<std::pair<std::string, std::string>>;
        // Vectors compare element by element, so the order of the parameters is checked along with
        // their values.
        EXPECT_EQ(request.query, (Query{{"query", query}, {"limit", "10"}, {"fmt", "json"}})) << typed;
        EXPECT_EQ(request.accept, "application/json");
    }
    // Here the MBID goes into the path instead of the query. The two inc values are one parameter
    // parted by a space.
    const WebRequest release = releaseRequest("https://musicbrainz.org", kHarbourMbid);
    EXPECT_EQ(release.url, std::string("https://musicbrainz.org/ws/2/release/") + kHarbourMbid);
    EXPECT_EQ(release.query, (std::vector<std::pair<std::string, std::string>>{{"inc", "artist-credits recordings"},
                                                                               {"fmt", "json"}}));
}

TEST(MusicBrainzAnswer, ReadsTheCandidatesOfASearch) {
    const std::expected<std::vector<ReleaseCandidate>, std::string> read = readReleaseSearch(lookupFixture("search-summer-drive.json"));
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->size(), 3u);
    // Refers into the vector held by read, so it is valid only as long as read is left unchanged.
    const ReleaseCandidate& cassette = (*read)[0];
    EXPECT_EQ(cassette.mbid, kCassetteMbid);
    EXPECT_EQ(cassette.title, "Summer Drive");
    EXPECT_EQ(cassette.artist, "The Night Rollers");
    // The candidate keeps the full date, while its line in the list shows just the year, 1987.
    EXPECT_EQ(cassette.date, "1987-06-01");
    EXPECT_EQ(cassette.country, "GB");
    EXPECT_EQ(cassette.format, "Cassette");
    EXPECT_EQ(cassette.trackCount, 5);
    EXPECT_EQ(cassette.score, 100);
    // The candidates as the list shows them: credits with their join phrases, media counted.
    EXPECT_EQ(candidateLine(cassette),
              "The Night Rollers - Summer Drive (1987, GB, Cassette, 5 tracks) 0d0c3a3e-8f5b-4c55-9d1e-1f6f3f0c8a01");
    EXPECT_EQ(candidateLine((*read)[1]),
              "The Night Rollers - Summer Drive (1995, DE, CD, 7 tracks) 7e2b6c4d-1a9f-4e8b-b3c2-5d6e7f8a9b0c");
    // This line has neither year nor country. Missing facts are skipped along with their commas,
    // so the brackets open with the format.
    EXPECT_EQ(candidateLine((*read)[2]), "Night Rollers vs. DJ Tidal - Summer Drive (Remixes) (2xCD, 14 tracks) "
                                         "3c9a1b2d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    EXPECT_EQ((*read)[2].score, 64);
}

TEST(MusicBrainzAnswer, MixedMediaAndMissingFactsInTheList) {
    // In the first release the two CDs become 2xCD and the DVD is joined with a plus sign. The
    // medium with a null format adds no name but still adds its track: 9 + 8 + 3 + 1 = 21.
    const std::expected<std::vector<ReleaseCandidate>, std::string> read = readReleaseSearch(R"({"releases": [
        {"id": "9f8e7d6c-5b4a-4392-8a1b-0c9d8e7f6a5b", "title": "Box", "score": 80,
         "media": [{"format": "CD", "track-count": 9}, {"format": "CD", "track-count": 8}, {"format": "DVD-Video", "track-count": 3},
                   {"format": null, "track-count": 1}]},
        {"id": "9f8e7d6c-5b4a-4392-8a1b-0c9d8e7f6a5c", "title": "Single", "track-count": 1}
    ]})");
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->size(), 2u);
    // Without a total the media's counts add up; a medium of unknown format is left out of the format.
    EXPECT_EQ(candidateLine((*read)[0]), "Box (2xCD+DVD-Video, 21 tracks) 9f8e7d6c-5b4a-4392-8a1b-0c9d8e7f6a5b");
    // With no media the brackets hold the count alone, and a count of one takes the singular
    // "track".
    EXPECT_EQ(candidateLine((*read)[1]), "Single (1 track) 9f8e7d6c-5b4a-4392-8a1b-0c9d8e7f6a5c");
    // A missing score reads as 0, so it cannot be told from a real score of 0.
    EXPECT_EQ((*read)[1].score, 0);
}

TEST(MusicBrainzAnswer, ReadsAReleaseWithCreditsAndLengths) {
    const std::expected<Release, std::string> read = readRelease(lookupFixture("release-harbour-lights.json"));
    ASSERT_TRUE(read) << read.error();
    const Release& release = *read;
    EXPECT_EQ(release.mbid, kHarbourMbid);
    EXPECT_EQ(release.title, "Harbour Lights");
    EXPECT_EQ(release.artist, "The Night Rollers feat. Mira Vale");
    EXPECT_EQ(release.mediaFormats, std::vector<std::string>{"CD"});
    // Three outcomes are possible: true, false, and no value when the answer does not say. The
    // tests below cover the other two.
    EXPECT_EQ(release.frontCover, true);
    // Guards the loop below, which indexes the expected table by track: with more than five tracks
    // it would read past the end of the table.
    ASSERT_EQ(release.tracks.size(), 5u);
    const struct {
        const char* number;
        const char* title;
        const char* artist;
        // No value means an unknown length, which is kept apart from a number of seconds.
        std::optional<int> seconds;
    } expected[] = {
        {"1", "Coastline", "The Night Rollers feat. Mira Vale", 282},          // 282.4 s
        {"2", "Harbour Lights", "The Night Rollers & Tom Oaks", 400},          // the track's length, not the recording's
        {"3", "Cassette Heart", "The Night Rollers feat. Mira Vale", 303},     // 302.6 s
        {"4", "Interlude", "The Night Rollers feat. Mira Vale", std::nullopt},  // no length anywhere
        {"5", "Long Way Home", "The Night Rollers feat. Mira Vale", 270},      // 269.5 s, half up
    };
    // Lengths arrive in milliseconds and are rounded to the nearest second, halves upwards, so
    // 282.4 gives 282 and 302.6 gives 303.
    for (std::size_t i = 0; i < release.tracks.size(); ++i) {
        EXPECT_EQ(release.tracks[i].number, expected[i].number);
        EXPECT_EQ(release.tracks[i].title, expected[i].title);
        EXPECT_EQ(release.tracks[i].artist, expected[i].artist);
        EXPECT_EQ(release.tracks[i].seconds, expected[i].seconds) << expected[i].title;
    }

    const std::expected<Release, std::string> cassette = readRelease(lookupFixture("release-summer-drive-cassette.json"));
    ASSERT_TRUE(cassette) << cassette.error();
    EXPECT_EQ(cassette->frontCover, false);
    EXPECT_EQ(cassette->mediaFormats, std::vector<std::string>{"Cassette"});
    // Track numbers are text, because cassettes and records number by side. The fourth track
    // overall is the first on side B.
    EXPECT_EQ(cassette->tracks.at(3).number, "B1");
}

TEST(MusicBrainzAnswer, NumbersPastAnyRealOneAreNotGiven) {
    // Scores, counts and lengths that no int holds, or below zero, are as good as absent.
    const std::expected<std::vector<ReleaseCandidate>, std::string> search = readReleaseSearch(R"({"releases": [
        {"id": "9f8e7d6c-5b4a-4392-8a1b-0c9d8e7f6a5b", "title": "Huge", "score": 1e300, "track-count": 1e20},
        {"id": "9f8e7d6c-5b4a-4392-8a1b-0c9d8e7f6a5c", "title": "Below", "score": -5, "track-count": -3,
         "media": [{"track-count": 99999}, {"track-count": 99999}, {"track-count": 4e9}]}
    ]})");
    ASSERT_TRUE(search) << search.error();
    ASSERT_EQ(search->size(), 2u);
    // Converting a double such as 1e300 to int is undefined behaviour in C++, so the range has to
    // be checked before the conversion. What fails the check ends as the same 0 that a missing
    // field gives.
    EXPECT_EQ((*search)[0].score, 0);
    EXPECT_EQ((*search)[0].trackCount, 0);
    EXPECT_EQ((*search)[1].score, 0);
    // The total of -3 counts as absent, so the media are added up instead. 99999 + 99999 = 199998
    // is already past the ceiling of 100000, and 4e9 does not fit an int.
    EXPECT_EQ((*search)[1].trackCount, 100000);  // the media's counts, added up to the most there can be

    const std::expected<Release, std::string> release = readRelease(R"({"id": "5b11f4ce-a62d-471e-81fc-a69a8278c7da", "title": "T",
        "media": [{"tracks": [{"title": "Endless", "length": 1e300, "recording": {"length": 61499}},
                              {"title": "Backwards", "length": -2000}]}]})");
    ASSERT_TRUE(release) << release.error();
    ASSERT_EQ(release->tracks.size(), 2u);
    EXPECT_EQ(release->tracks[0].seconds, 61);  // the recording's length stands in for one past any track
    // This track has a negative length and no recording to fall back on, so nothing is left to
    // take.
    EXPECT_EQ(release->tracks[1].seconds, std::nullopt);
}

TEST(MusicBrainzAnswer, FallsBackOnTheRecordingAndThePlace) {
    // A track without its own title, credit, length or number takes the recording's, and its place.
    const std::expected<Release, std::string> read = readRelease(R"({"id": "5b11f4ce-a62d-471e-81fc-a69a8278c7da", "title": "T",
        "media": [{"tracks": [{"position": 1, "length": null,
            "recording": {"title": "From the Recording", "length": 61499,
                          "artist-credit": [{"name": "Solo", "joinphrase": ""}]}}]},
                  {"tracks": [{"title": "Second Disc", "length": 0}]}]})");
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->tracks.size(), 2u);
    EXPECT_EQ(read->tracks[0].title, "From the Recording");
    EXPECT_EQ(read->tracks[0].artist, "Solo");
    // 61499 ms lies one millisecond below the half, so it rounds down to 61.
    EXPECT_EQ(read->tracks[0].seconds, 61);
    EXPECT_EQ(read->tracks[0].number, "1");
    EXPECT_EQ(read->tracks[1].number, "2");                 // counted over both media
    EXPECT_EQ(read->tracks[1].seconds, std::nullopt);       // a length of 0 is none
    // One entry is kept for each medium even when its format is unknown, so the size still tells
    // how many media there are.
    EXPECT_EQ(read->mediaFormats, (std::vector<std::string>{"", ""}));
    // The answer says nothing about cover art, which is not the same as saying that there is none.
    EXPECT_EQ(read->frontCover, std::nullopt);
}

TEST(MusicBrainzAnswer, RefusesAnswersOfAnotherShape) {
    // Valid JSON that is no object, such as [], gets the same reason as cut-off JSON or an HTML
    // error page. One release without a usable id refuses the whole search instead of being
    // skipped.
    const std::pair<const char*, const char*> searches[] = {
        {"", "the answer is not a JSON object"},
        {"<html><body>Bad Gateway</body></html>", "the answer is not a JSON object"},
        {"{\"releases\": [", "the answer is not a JSON object"},
        {"[]", "the answer is not a JSON object"},
        {"{\"count\": 0}", "the answer has no list of releases"},
        {"{\"releases\": {}}", "the answer has no list of releases"},
        {"{\"releases\": [{\"title\": \"No id\"}]}", "a release in the answer has no MBID"},
        {"{\"releases\": [{\"id\": 7}]}", "a release in the answer has no MBID"},
    };
    for (const auto& [body, reason] : searches) {
        const std::expected<std::vector<ReleaseCandidate>, std::string> read = readReleaseSearch(body);
        ASSERT_FALSE(read) << body;
        EXPECT_EQ(read.error(), reason) << body;
    }
    // An empty media list and a missing one are different things: a release needs the list, and
    // each medium in it needs a track list.
    const std::pair<const char*, const char*> releases[] = {
        {"{\"id\": \"5b11f4ce-a62d-471e-81fc-a69a8278c7da\", \"media\": [{\"tracks\": [}", "the answer is not a JSON object"},
        {"{\"title\": \"T\", \"media\": []}", "the release in the answer has no MBID"},
        {"{\"id\": \"5b11f4ce-a62d-471e-81fc-a69a8278c7da\"}", "the release in the answer has no media"},
        {"{\"id\": \"5b11f4ce-a62d-471e-81fc-a69a8278c7da\", \"media\": [{\"format\": \"CD\"}]}",
         "a medium of the release has no track list"},
    };
    for (const auto& [body, reason] : releases) {
        const std::expected<Release, std::string> read = readRelease(body);
        ASSERT_FALSE(read) << body;
        EXPECT_EQ(read.error(), reason) << body;
    }
    // Fields of the wrong type are as if missing, never a crash.
    const std::expected<Release, std::string> odd = readRelease(R"({"id": "5b11f4ce-a62d-471e-81fc-a69a8278c7da", "title": 5,
        "artist-credit": "x", "cover-art-archive": {"front": "yes"},
        "media": [{"tracks": [{"title": ["x"], "length": "3:00", "number": 4}, 17]}]})");
    ASSERT_TRUE(odd) << odd.error();
    EXPECT_EQ(odd->title, "");
    EXPECT_EQ(odd->artist, "");
    // The text "yes" is not a JSON boolean, so the answer is unknown instead of true.
    EXPECT_EQ(odd->frontCover, std::nullopt);
    // The bare 17 is no object but still takes up a place as an empty track, so tracks after it
    // would keep their numbers.
    ASSERT_EQ(odd->tracks.size(), 2u);
    // "3:00" is text, not a number of milliseconds, and no attempt is made to parse it.
    EXPECT_EQ(odd->tracks[0].seconds, std::nullopt);
    // A numeric 4 is not the text expected for a track number, so the track falls back on its
    // place, 1.
    EXPECT_EQ(odd->tracks[0].number, "1");
}

}  // namespace
