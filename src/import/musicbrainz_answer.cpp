/*
 * Builds the two MusicBrainz requests, a release search and the lookup of one release by its MBID,
 * and turns the JSON answers into plain structs. A body is first parsed to an object, then read
 * through small accessors that give null, empty or none for a member that is absent or of the
 * wrong type, so a missing detail leaves a field blank. Only a body without its needed lists or a
 * valid MBID is refused as a whole, with a reason. The mbid of a candidate from the search is what
 * the lookup request takes. Nothing is kept between calls.
 */
#include "import/musicbrainz_answer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

constexpr std::string_view kReleasePath = "/ws/2/release/";
constexpr std::string_view kJsonType = "application/json";
constexpr std::string_view kArtistSeparator = " - ";
constexpr std::size_t kMbidLength = 36;
constexpr double kMillisecondsPerSecond = 1000.0;
// Past these no real answer goes; a number beyond one is taken as not given.
constexpr double kMostScore = 100;
constexpr int kMostTracks = 100000;
// 1e9 milliseconds are 1,000,000 seconds, so a length within the limit fits an int once converted.
constexpr double kMostMilliseconds = 1e9;

// The member key of value when it is an object holding one; null otherwise.
const Json* member(const Json& value, const char* key) {
    if (!value.is_object()) return nullptr;
    const auto found = value.find(key);
    // The pointer leads into value, so it is good only while the parsed document lives.
    return found == value.end() ? nullptr : &*found;
}

// The text of value[key]; empty when there is none or it is no text.
std::string text(const Json& value, const char* key) {
    const Json* found = member(value, key);
    // The type is checked first because get<std::string>() throws on a JSON null or number; both
    // come back as empty text here.
    return found && found->is_string() ? found->get<std::string>() : std::string();
}

// The whole number at value[key]; none when there is none or it is no number.
std::optional<double> number(const Json& value, const char* key) {
    const Json* found = member(value, key);
    if (!found || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

// number(value, key) when it lies from 0 to most: a count or a length kept
// in an int cannot take just any number a server writes.
std::optional<double> numberUpTo(const Json& value, const char* key, double most) {
    const std::optional<double> found = number(value, key);
    // Both ends pass: with a most of 100, 0 and 100 are kept while -1 and 101 become none. Callers
    // cast the result to int, which is undefined for a double out of int's range.
    if (!found || !std::isfinite(*found) || *found < 0 || *found > most) return std::nullopt;
    return found;
}

// value[key] when it is an array; null otherwise.
const Json* array(const Json& value, const char* key) {
    const Json* found = member(value, key);
    return found && found->is_array() ? found : nullptr;
}

// "Artist & Other feat. Guest": each credited name with the phrase that joins it to the next.
std::string creditText(const Json& value) {
    const Json* credits = array(value, "artist-credit");
    if (!credits) return {};
    std::string credit;
    for (const Json& name : *credits) {
        std::string shown = text(name, "name");
        if (shown.empty()) {
            // A credit without a name of its own falls back to the name of the artist it points
            // to.
            if (const Json* artist = member(name, "artist")) shown = text(*artist, "name");
        }
        // The join phrase brings its own spaces, so nothing is added between names: "A" with " & "
        // followed by "B" gives "A & B".
        credit += shown + text(name, "joinphrase");
    }
    return credit;
}

// "2xCD", "CD+DVD", "Cassette": the formats in order, repeats counted; unknown ones left out.
std::string formatText(const std::vector<std::string>& formats) {
    std::string joined;
    // Each pass handles one run of equal neighbours and moves i past it, so the loop head has no
    // increment. CD, CD, DVD gives "2xCD" for the run from 0 to 2, then "+DVD". Only neighbours
    // are counted together: CD, DVD, CD stays "CD+DVD+CD".
    for (std::size_t i = 0; i < formats.size();) {
        std::size_t same = i;
        while (same < formats.size() && formats[same] == formats[i]) ++same;
        if (!formats[i].empty()) {
            if (!joined.empty()) joined += '+';
            if (same - i > 1) joined += std::to_string(same - i) + "x";
            joined += formats[i];
        }
        i = same;
    }
    return joined;
}

std::vector<std::string> mediaFormats(const Json& release) {
    std::vector<std::string> formats;
    if (const Json* media = array(release, "media")) {
        // A medium without a format still adds an empty entry, which formatText skips but which
        // also ends a run.
        for (const Json& medium : *media) formats.push_back(text(medium, "format"));
    }
    return formats;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    // For " Drive " the first non-space is at 1 and the last at 5, so 5 characters are kept. Only
    // spaces are cut, not tabs.
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// A phrase for Lucene's query syntax: in quotes, with its quotes and backslashes escaped.
std::string phrase(std::string_view words) {
    std::string quoted = "\"";
    for (const char c : words) {
        // An unescaped quote in a title would end the phrase early and leave the rest to be read
        // as query syntax.
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::expected<Json, std::string> parsed(std::string_view body) {
    // With false as the last argument the parser does not throw on malformed text but returns a
    // discarded value, which the next line turns into an error.
    Json value = Json::parse(body, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::unexpected(std::string("the answer is not a JSON object"));
    return value;
}

ReleaseCandidate candidateOf(const Json& release) {
    ReleaseCandidate candidate;
    candidate.mbid = text(release, "id");
    candidate.title = text(release, "title");
    candidate.artist = creditText(release);
    candidate.date = text(release, "date");
    candidate.country = text(release, "country");
    candidate.format = formatText(mediaFormats(release));
    // The release's own count wins; without a usable one the media's counts are added up, a medium
    // without a count adding 0.
    if (const std::optional<double> count = numberUpTo(release, "track-count", kMostTracks)) {
        candidate.trackCount = static_cast<int>(*count);
    } else if (const Json* media = array(release, "media")) {
        for (const Json& medium : *media) {
            const int onMedium = static_cast<int>(numberUpTo(medium, "track-count", kMostTracks).value_or(0));
            // Neither operand exceeds kMostTracks, so the sum cannot overflow before it is capped.
            candidate.trackCount = std::min(candidate.trackCount + onMedium, kMostTracks);
        }
    }
    candidate.score = static_cast<int>(numberUpTo(release, "score", kMostScore).value_or(0));
    return candidate;
}

// Reads one track, taking title, artist and length from its recording where the track itself gives
// none. The place is counted from 1 over all media and stands in for a missing printed number.
ReleaseTrack trackOf(const Json& track, std::size_t place) {
    ReleaseTrack read;
    read.number = text(track, "number");
    if (read.number.empty()) read.number = std::to_string(place);
    const Json* recording = member(track, "recording");
    read.title = text(track, "title");
    if (read.title.empty() && recording) read.title = text(*recording, "title");
    read.artist = creditText(track);
    if (read.artist.empty() && recording) read.artist = creditText(*recording);
    // The track's own length first: the recording's may be another edit of it.
    std::optional<double> milliseconds = numberUpTo(track, "length", kMostMilliseconds);
    if (!milliseconds && recording) milliseconds = numberUpTo(*recording, "length", kMostMilliseconds);
    // A length of 0 leaves seconds unset, so it reads as unknown. 215500 milliseconds are 215.5
    // seconds and round to 216.
    if (milliseconds && *milliseconds > 0) {
        read.seconds = static_cast<int>(std::lround(*milliseconds / kMillisecondsPerSecond));
    }
    return read;
}

}  // namespace

bool isMbid(std::string_view text) {
    if (text.size() != kMbidLength) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The dashes follow from the groups of 8-4-4-4-12: one at 8, then every fifth position at
        // 13, 18 and 23. A digit there fails, as does a dash elsewhere.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex) return false;
    }
    return true;
}

WebRequest releaseSearchRequest(const std::string& server, std::string_view text) {
    std::string_view artist;
    std::string_view title = text;
    // The split comes before any trimming: in "Artist - " the last space belongs to the separator,
    // and trimming first would lose it. "A - B - C" gives artist A and title "B - C".
    if (const std::size_t separator = text.find(kArtistSeparator); separator != std::string_view::npos) {
        artist = trimmed(text.substr(0, separator));
        title = text.substr(separator + kArtistSeparator.size());
    }
    title = trimmed(title);
    // Either part alone searches by it: "Artist - " lists the artist's releases.
    std::string query;
    if (!title.empty()) query = "release:" + phrase(title);
    // "The Night Rollers - Summer Drive" becomes release:"Summer Drive" AND artist:"The Night
    // Rollers"; the AND is written only when a title stands before it.
    if (!artist.empty()) query += (query.empty() ? "artist:" : " AND artist:") + phrase(artist);
    return WebRequest{server + std::string(kReleasePath),
                      {{"query", query}, {"limit", std::to_string(kSearchLimit)}, {"fmt", "json"}},
                      std::string(kJsonType),
                      {}};
}

// The mbid becomes the last part of the path as it stands, so it must already be one that isMbid
// accepts.
WebRequest releaseRequest(const std::string& server, const std::string& mbid) {
    // The includes are separated by a space, which the query's encoding keeps apart from a literal "+".
    return WebRequest{server + std::string(kReleasePath) + mbid,
                      {{"inc", "artist-credits recordings"}, {"fmt", "json"}},
                      std::string(kJsonType),
                      {}};
}

std::expected<std::vector<ReleaseCandidate>, std::string> readReleaseSearch(std::string_view body) {
    std::expected<Json, std::string> answer = parsed(body);
    if (!answer) return std::unexpected(answer.error());
    const Json* releases = array(*answer, "releases");
    // A missing list is an error, but an empty one is a valid answer and gives no candidates.
    if (!releases) return std::unexpected(std::string("the answer has no list of releases"));
    std::vector<ReleaseCandidate> candidates;
    for (const Json& release : *releases) {
        ReleaseCandidate candidate = candidateOf(release);
        // One bad MBID refuses the whole answer, since a candidate without it could not be looked
        // up afterwards.
        if (!isMbid(candidate.mbid)) return std::unexpected(std::string("a release in the answer has no MBID"));
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

std::expected<Release, std::string> readRelease(std::string_view body) {
    std::expected<Json, std::string> answer = parsed(body);
    if (!answer) return std::unexpected(answer.error());
    const Json& value = *answer;
    Release release;
    release.mbid = text(value, "id");
    release.title = text(value, "title");
    release.artist = creditText(value);
    if (!isMbid(release.mbid)) return std::unexpected(std::string("the release in the answer has no MBID"));
    const Json* media = array(value, "media");
    if (!media) return std::unexpected(std::string("the release in the answer has no media"));
    for (const Json& medium : *media) {
        // Added even when empty, so that mediaFormats keeps one entry for each medium, in order.
        release.mediaFormats.push_back(text(medium, "format"));
        const Json* tracks = array(medium, "tracks");
        if (!tracks) return std::unexpected(std::string("a medium of the release has no track list"));
        for (const Json& track : *tracks) {
            // The place is taken before the track is added and runs on across media: after 10
            // tracks on the first medium, the second starts at 11.
            release.tracks.push_back(trackOf(track, release.tracks.size() + 1));
        }
    }
    if (const Json* art = member(value, "cover-art-archive")) {
        // Anything but a boolean leaves frontCover unset, which keeps "not said" apart from "no
        // front cover".
        if (const Json* front = member(*art, "front"); front && front->is_boolean()) release.frontCover = front->get<bool>();
    }
    return release;
}

std::string candidateLine(const ReleaseCandidate& candidate) {
    std::string line = candidate.artist.empty() ? candidate.title : candidate.artist + " - " + candidate.title;
    std::vector<std::string> facts;
    // The year is the first four characters, "1987" from "1987-05"; a shorter date is left out.
    if (candidate.date.size() >= 4) facts.push_back(candidate.date.substr(0, 4));
    if (!candidate.country.empty()) facts.push_back(candidate.country);
    if (!candidate.format.empty()) facts.push_back(candidate.format);
    // The track count is added in every case, so the parentheses are never empty.
    facts.push_back(std::to_string(candidate.trackCount) + (candidate.trackCount == 1 ? " track" : " tracks"));
    line += " (";
    for (std::size_t i = 0; i < facts.size(); ++i) line += (i > 0 ? ", " : "") + facts[i];
    return line + ") " + candidate.mbid;
}
