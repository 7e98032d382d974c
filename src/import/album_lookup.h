#pragma once
// An album looked up in MusicBrainz and made into a track list for the side files.

// An album looked up by name or MBID in MusicBrainz, with its front cover
// from the Cover Art Archive, made into a track list for the side files.

#include <optional>
#include <string>
#include <vector>

#include "import/imported_track.h"
#include "import/musicbrainz_answer.h"
#include "import/polite_fetcher.h"
#include "import/side_split.h"

// The services' own addresses; tests and mirrors give others.
constexpr const char* kMusicBrainzServer = "https://musicbrainz.org";
constexpr const char* kCoverArtServer = "https://coverartarchive.org";

// A search's best candidate is taken without asking only with at least this
// score and this lead over the next one.
constexpr int kLeastClearScore = 90;
constexpr int kClearLead = 10;

// What to look up, and where.
struct LookupRequest {
    std::string search;          // "ARTIST - ALBUM"; empty when mbid names the release
    std::string mbid;            // the release itself; empty for a search
    std::optional<int> pick;     // the candidate of the search to take, from 1
    std::string server = kMusicBrainzServer;
    std::string coverServer = kCoverArtServer;
    bool cover = true;           // whether the front cover is fetched
};

// A front cover as the archive sent it.
struct CoverImage {
    std::string extension;  // "jpg", "png" or "webp", from the image's own first bytes
    std::string bytes;
};

enum class LookupStatus {
    found,      // release (and cover, when there is one) hold the album
    ambiguous,  // the search found several releases and no pick: candidates lists them
    failed,     // reason says why
};

struct LookupOutcome {
    LookupStatus status = LookupStatus::failed;
    Release release;
    std::optional<CoverImage> cover;
    std::vector<ReleaseCandidate> candidates;
    std::string reason;              // ambiguous or failed: one line, without the program's name
    bool coverFailed = false;        // failed: the release was found, its cover could not be had
    std::vector<std::string> notes;  // found: what the user should know, one line each
};

// Finds the release (searching when the request has no MBID: the only
// candidate or a clear best one, else the one picked), fetches it, and its
// front cover (front-500) unless the request says not to or the release has
// none. A release, cover or answer that cannot be had is a failure; a front
// cover the archive does not have is a note.
LookupOutcome lookUpAlbum(const LookupRequest& request, PoliteFetcher& fetcher);

// The release as a source's track list: named by its title, its artist the
// album artist, each track with its own artist and length.
TrackList releaseTrackList(const Release& release);

// Whether the release keeps sides of its own: one medium, a cassette, and
// every track numbered A1…/B1… (any letter case), at least one on side A.
bool hasOwnSides(const Release& release);
// The release's own sides as a split of releaseTrackList's tracks, with
// each side's length; call only when hasOwnSides.
SideSplit releaseSides(const Release& release);
