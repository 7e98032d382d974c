/*
 * Turns a request for an album into a release, with its front cover if wanted, and turns a release
 * into a track list and two tape sides. lookUpAlbum takes the MBID from the request or has
 * searchedMbid settle on one, fetches and reads that release, and then asks frontCover for the
 * picture. Each step either hands its value on or ends the lookup with an outcome that says why.
 * releaseTrackList, hasOwnSides and releaseSides work on the release alone and fetch nothing;
 * hasOwnSides has to accept a release before releaseSides can rely on its track numbers.
 */
#include "import/album_lookup.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr long kOk = 200;
constexpr long kNotFound = 404;
constexpr long kServiceUnavailable = 503;
constexpr const char* kMusicBrainz = "MusicBrainz";
constexpr const char* kCoverArtArchive = "the Cover Art Archive";
constexpr const char* kCassette = "cassette";
// The archive's front image at 500 pixels, the smallest size that prints sharp on a card.
constexpr const char* kFrontImage = "/front-500";

// A known image's first bytes, and the extension it is saved under.
struct ImageSignature {
    // Built from a literal, so its length ends at the first zero byte; a signature with a zero in
    // it needs an explicit length.
    std::string_view start;
    std::size_t offset;
    const char* extension;
};
constexpr ImageSignature kImageSignatures[] = {
    {"\xFF\xD8\xFF", 0, "jpg"},
    {"\x89PNG\r\n\x1A\n", 0, "png"},
    {"WEBP", 8, "webp"},  // after "RIFF" and the length
};
// Required at the very start for every signature with a nonzero offset, so a new entry of that
// kind which is not a RIFF file needs its own test in imageExtension.
constexpr std::string_view kRiff = "RIFF";

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Why answer, from the service called name at server, is not the one wanted;
// none when its status is success.
std::optional<std::string> statusProblem(const WebResponse& answer, const char* name, const std::string& server) {
    // Only 200 counts as success; another 2xx status is reported as a problem too.
    if (answer.status == kOk) return std::nullopt;
    if (answer.status == kServiceUnavailable) {
        return std::string(name) + " at " + server + " is busy (status 503); try again later";
    }
    return std::string(name) + " at " + server + " answered with status " + std::to_string(answer.status);
}

std::string unreachable(const char* name, const std::string& server, const std::string& reason) {
    return "cannot reach " + std::string(name) + " at " + server + ": " + reason;
}

std::string badAnswer(const char* name, const std::string& server, const std::string& reason) {
    return std::string(name) + " at " + server + " gave a bad answer: " + reason;
}

LookupOutcome failure(std::string reason) {
    LookupOutcome outcome;
    outcome.status = LookupStatus::failed;
    outcome.reason = std::move(reason);
    return outcome;
}

// The extension for image's bytes; none when they are no JPEG, PNG or WebP.
std::optional<std::string> imageExtension(const std::string& image) {
    for (const ImageSignature& signature : kImageSignatures) {
        // Checked first because compare throws when the offset lies past the end. WebP needs 8 + 4
        // = 12 bytes, JPEG only 3.
        if (image.size() < signature.offset + signature.start.size()) continue;
        if (image.compare(signature.offset, signature.start.size(), signature.start) != 0) continue;
        if (signature.offset > 0 && image.compare(0, kRiff.size(), kRiff) != 0) continue;
        return std::string(signature.extension);
    }
    return std::nullopt;
}

// The MBID the search for request.search settles on, or the outcome that stops there.
std::expected<std::string, LookupOutcome> searchedMbid(const LookupRequest& request, PoliteFetcher& fetcher) {
    const std::expected<WebResponse, std::string> answer = fetcher.fetch(releaseSearchRequest(request.server, request.search));
    if (!answer) return std::unexpected(failure(unreachable(kMusicBrainz, request.server, answer.error())));
    // The status is judged before the body is read, so an error page is reported by its status and
    // not as a bad answer.
    if (const auto problem = statusProblem(*answer, kMusicBrainz, request.server)) return std::unexpected(failure(*problem));
    std::expected<std::vector<ReleaseCandidate>, std::string> read = readReleaseSearch(answer->body);
    if (!read) return std::unexpected(failure(badAnswer(kMusicBrainz, request.server, read.error())));
    const std::vector<ReleaseCandidate>& candidates = *read;
    if (candidates.empty()) return std::unexpected(failure("MusicBrainz found no release for " + quoted(request.search)));

    if (request.pick) {
        const std::size_t pick = static_cast<std::size_t>(*request.pick);
        // A pick counts from 1, as the listing does: with 3 candidates, 3 takes index 2 and 4 is
        // refused. A pick also skips the score test below, so it can take a weak match.
        if (pick > candidates.size()) {
            return std::unexpected(failure("--pick=" + std::to_string(pick) + " is past the " +
                                      std::to_string(candidates.size()) + " releases found for " +
                                      quoted(request.search)));
        }
        return candidates[pick - 1].mbid;
    }
    // Only the first two scores are compared, which relies on the candidates standing best first.
    // A lone candidate needs no lead but must still reach the least score.
    const bool clear = candidates.front().score >= kLeastClearScore &&
                       (candidates.size() == 1 || candidates.front().score - candidates[1].score >= kClearLead);
    if (clear) return candidates.front().mbid;
    LookupOutcome ambiguous;
    ambiguous.status = LookupStatus::ambiguous;
    // Kept whole and in the order received, since the position in this list is the number that
    // --pick takes.
    ambiguous.candidates = candidates;
    ambiguous.reason = std::to_string(candidates.size()) + (candidates.size() == 1 ? " release matches " : " releases match ") +
                       quoted(request.search) + " without a clear best; --pick=N takes the one listed as N";
    return std::unexpected(std::move(ambiguous));
}

// The front cover of release, none with a note when the archive has none, or the failure.
std::expected<std::optional<CoverImage>, std::string> frontCover(const LookupRequest& request, const Release& release,
                                                           PoliteFetcher& fetcher, std::vector<std::string>& notes) {
    const std::string none = "the Cover Art Archive has no front cover for this release; no /cover line written";
    // A release already known to have no front cover costs no request. Otherwise the archive is
    // asked, and its 404 ends in the same note.
    if (release.frontCover == false) {
        notes.push_back(none);
        // An empty optional is a success here, so the caller keeps the release and goes on without
        // a picture; only the unexpected value is a failure.
        return std::optional<CoverImage>();
    }
    const WebRequest cover{request.coverServer + "/release/" + release.mbid + kFrontImage, {}, "image/*", {}};
    const std::expected<WebResponse, std::string> answer = fetcher.fetch(cover);
    if (!answer) return std::unexpected(unreachable(kCoverArtArchive, request.coverServer, answer.error()));
    if (answer->status == kNotFound) {
        notes.push_back(none);
        return std::optional<CoverImage>();
    }
    if (const auto problem = statusProblem(*answer, kCoverArtArchive, request.coverServer)) return std::unexpected(*problem);
    // The bytes decide the extension; the content type the server sent is used only in the message
    // when they match no signature.
    const std::optional<std::string> extension = imageExtension(answer->body);
    if (!extension) {
        const std::string type = answer->contentType.empty() ? "no type given" : answer->contentType;
        return std::unexpected(badAnswer(kCoverArtArchive, request.coverServer,
                                    "the front cover is no JPEG, PNG or WebP image (" + type + ")"));
    }
    return std::optional<CoverImage>(CoverImage{*extension, answer->body});
}

// Accepts one side letter in either case and then digits alone: "A1" and "b12" pass, while "A",
// "C1", "7" and "A1a" do not.
bool isSideNumber(const std::string& number) {
    if (number.size() < 2) return false;
    const char side = static_cast<char>(std::tolower(static_cast<unsigned char>(number.front())));
    if (side != 'a' && side != 'b') return false;
    return std::all_of(number.begin() + 1, number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the first character unchecked, so the number must not be empty.
bool onSideA(const ReleaseTrack& track) { return track.number.front() == 'A' || track.number.front() == 'a'; }

std::string lowered(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes beyond ASCII have where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

LookupOutcome lookUpAlbum(const LookupRequest& request, PoliteFetcher& fetcher) {
    std::string mbid = request.mbid;
    if (mbid.empty()) {
        std::expected<std::string, LookupOutcome> searched = searchedMbid(request, fetcher);
        if (!searched) return std::move(searched.error());
        mbid = *searched;
    }
    const std::expected<WebResponse, std::string> answer = fetcher.fetch(releaseRequest(request.server, mbid));
    if (!answer) return failure(unreachable(kMusicBrainz, request.server, answer.error()));
    // Tested ahead of the general status check so that the message names the release that was not
    // found.
    if (answer->status == kNotFound) return failure("MusicBrainz has no release " + mbid);
    if (const auto problem = statusProblem(*answer, kMusicBrainz, request.server)) return failure(*problem);
    std::expected<Release, std::string> release = readRelease(answer->body);
    if (!release) return failure(badAnswer(kMusicBrainz, request.server, release.error()));

    LookupOutcome outcome;
    outcome.status = LookupStatus::found;
    outcome.release = std::move(*release);
    if (request.cover) {
        std::expected<std::optional<CoverImage>, std::string> cover = frontCover(request, outcome.release, fetcher, outcome.notes);
        if (!cover) {
            // A fresh outcome, so the release already read and its notes are dropped: a cover that
            // was asked for and failed fails the whole lookup. The flag lets the caller tell this
            // from a failed release lookup.
            LookupOutcome failed = failure(cover.error());
            failed.coverFailed = true;
            return failed;
        }
        outcome.cover = std::move(*cover);
    }
    return outcome;
}

TrackList releaseTrackList(const Release& release) {
    TrackList list;
    list.name = release.title;
    list.albumArtist = release.artist;
    // One entry per track in the release's order, so the indexes releaseSides gives also fit this
    // list.
    for (const ReleaseTrack& track : release.tracks) {
        ImportedTrack imported;
        imported.title = track.title;
        imported.artist = track.artist;
        imported.album = release.title;
        imported.albumArtist = release.artist;
        imported.seconds = track.seconds;
        list.tracks.push_back(std::move(imported));
    }
    return list;
}

bool hasOwnSides(const Release& release) {
    // Two cassettes are four sides, more than one tape keeps.
    if (release.mediaFormats.size() != 1 || release.tracks.empty()) return false;
    // The whole format name must match, ignoring case: "Cassette" passes, a longer name containing
    // it does not.
    if (lowered(release.mediaFormats.front()) != kCassette) return false;
    // The number test runs first and guards onSideA against an empty number. A release with tracks
    // on side A alone passes; one with side B alone does not.
    return std::all_of(release.tracks.begin(), release.tracks.end(),
                       [](const ReleaseTrack& track) { return isSideNumber(track.number); }) &&
           std::any_of(release.tracks.begin(), release.tracks.end(), onSideA);
}

SideSplit releaseSides(const Release& release) {
    SideSplit split;
    for (std::size_t i = 0; i < release.tracks.size(); ++i) {
        const ReleaseTrack& track = release.tracks[i];
        // A track of unknown length counts as 0 seconds, so a side's sum can be less than its real
        // playing time.
        const long seconds = track.seconds.value_or(0);
        if (onSideA(track)) {
            split.sideA.push_back(i);
            split.secondsA += seconds;
        } else {
            split.sideB.push_back(i);
            split.secondsB += seconds;
        }
    }
    // Both sides of a tape are equally long, so the longer one decides: 1500 s on A and 1320 s on
    // B need 1500 s a side.
    split.neededSeconds = std::max(split.secondsA, split.secondsB);
    return split;
}
