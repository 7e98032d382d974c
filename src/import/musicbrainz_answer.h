#pragma once
// MusicBrainz's web service: the requests an album lookup makes and what it reads from the answers.

// MusicBrainz's web service (WS/2, JSON): the requests an album lookup makes
// and what it reads from the answers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/web_client.h"
#include <expected>

// One release a search found, as a list of candidates shows it.
struct ReleaseCandidate {
    std::string mbid;
    std::string title;
    std::string artist;   // the artist credit as written, join phrases and all
    std::string date;     // "1987", "1987-05" or "1987-05-01"; empty when unknown
    std::string country;  // such as "GB" or "XE"; empty when unknown
    std::string format;   // the media, such as "Cassette", "2xCD" or "CD+DVD"; empty when unknown
    int trackCount = 0;
    int score = 0;        // how well it matches, 0 to 100
};

// One track of a release.
struct ReleaseTrack {
    std::string number;  // as printed on the release: "3", "A1", "B4"
    std::string title;
    std::string artist;  // the track's artist credit
    std::optional<int> seconds;  // rounded to the second; none when MusicBrainz has no length
};

// A release with its tracks, in order over all its media.
struct Release {
    std::string mbid;
    std::string title;
    std::string artist;
    std::vector<std::string> mediaFormats;  // one a medium, empty where unknown
    std::vector<ReleaseTrack> tracks;
    // Whether the Cover Art Archive has a front image; none when the answer does not say.
    std::optional<bool> frontCover;
};

// The number of candidates a search asks for.
constexpr int kSearchLimit = 10;

// Whether text is an MBID: 36 characters, hexadecimal digits in groups of 8-4-4-4-12.
bool isMbid(std::string_view text);

// The search for "ARTIST - ALBUM" (the first " - " parts them; the artist
// left out when text has none), each part without the spaces around it and
// left out when blank, at the service whose address is server.
WebRequest releaseSearchRequest(const std::string& server, std::string_view text);
// The release mbid with its tracks and their artist credits.
WebRequest releaseRequest(const std::string& server, const std::string& mbid);

// The candidates of a search answer, best first as the service sorts them,
// or why body is no such answer.
std::expected<std::vector<ReleaseCandidate>, std::string> readReleaseSearch(std::string_view body);
// The release of a release answer, or why body is no such answer.
std::expected<Release, std::string> readRelease(std::string_view body);

// The candidate as one line of the list the user picks from:
// "The Night Rollers - Summer Drive (1987, GB, Cassette, 10 tracks) MBID".
std::string candidateLine(const ReleaseCandidate& candidate);
