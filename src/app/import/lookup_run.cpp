/*
 * Turns one album lookup into a tape for writeTape. runLookup builds a request from the options,
 * has lookUpAlbum answer it through a PoliteFetcher, and stops with a failure line if the result
 * is ambiguous or failed. Otherwise the release becomes a track list, a default prefix, notes and
 * perhaps fixed sides, and writeTape's exit status is the run's.
 */
#include "app/import/lookup_run.h"

#include <ostream>

#include "app/import/import_run.h"
#include "app/version.h"
#include "import/album_lookup.h"
#include "import/polite_fetcher.h"

namespace {

constexpr const char* kFallbackPrefix = "tape";
constexpr const char* kNothingWritten = "; nothing written";

// Compares ranges directly instead of calling std::isalnum, so the locale has no say in what a
// prefix keeps.
bool isAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "track 3 (Interlude)": a track as the notes name it.
std::string trackName(const ReleaseTrack& track) { return "track " + track.number + " (" + track.title + ")"; }

}  // namespace

std::string lookupUserAgent() { return std::string("cassfold/") + kVersion + " ( " + kProjectAddress + " )"; }

std::string titlePrefix(const std::string& title) {
    std::string prefix;
    // A dash is held back until the next kept byte, so a run of other bytes gives one dash and
    // neither end gets any: "A & B!" becomes "a-b", its last dash never written.
    bool dash = false;
    for (const char c : title) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and
        // fail the test below.
        const auto byte = static_cast<unsigned char>(c);
        // Bytes past ASCII are letters of other scripts, kept whole.
        if (isAsciiAlnum(byte) || byte >= 0x80) {
            if (dash && !prefix.empty()) prefix += '-';
            dash = false;
            prefix += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
        } else {
            dash = true;
        }
    }
    return prefix.empty() ? kFallbackPrefix : prefix;
}

int runLookup(const ImportOptions& options, LookupServices services, std::ostream& out, std::ostream& err) {
    LookupRequest request;
    request.search = options.lookup;
    request.mbid = options.release;
    request.pick = options.pick;
    // An empty option leaves the server that LookupRequest starts with.
    if (!options.server.empty()) request.server = options.server;
    if (!options.coverServer.empty()) request.coverServer = options.coverServer;
    request.cover = !options.noCover;

    PoliteFetcher fetcher(services.web, services.clock, lookupUserAgent());
    const LookupOutcome outcome = lookUpAlbum(request, fetcher);
    if (outcome.status == LookupStatus::ambiguous) {
        for (std::size_t i = 0; i < outcome.candidates.size(); ++i) {
            out << (i + 1) << ". " << candidateLine(outcome.candidates[i]) << "\n";
        }
        // Flushed so that the numbered list is out before the failure line goes to the other
        // stream.
        out << std::flush;
        return kImportReporter.fail(err, outcome.reason + kNothingWritten, kExitFailure);
    }
    if (outcome.status == LookupStatus::failed) {
        const std::string without = outcome.coverFailed ? "; --no-cover writes the side files without it" : "";
        return kImportReporter.fail(err, outcome.reason + without + kNothingWritten, kExitFailure);
    }

    const Release& release = outcome.release;
    const bool ownSides = hasOwnSides(release);
    // Checked before the tape is built, so asking for sides the release lacks writes nothing.
    if (options.ownSides && !ownSides) {
        return kImportReporter.fail(err, "--split=release needs a cassette release numbered A1..., B1...; " + release.title +
                                             " is none" + kNothingWritten, kExitFailure);
    }
    TapeToWrite tape;
    tape.notes = outcome.notes;
    for (const ReleaseTrack& track : release.tracks) {
        // A missing length does not stop the run here; it only adds a note after the lookup's own.
        if (!track.seconds) tape.notes.push_back(trackName(track) + ": MusicBrainz has no length for it");
    }
    tape.lists.push_back(releaseTrackList(release));
    tape.defaultPrefix = titlePrefix(release.title);
    // A cassette's own sides are kept unless --split asks for a new split.
    if (ownSides && (options.ownSides || !options.splitGiven)) tape.sides = releaseSides(release);
    tape.cover = outcome.cover;
    return writeTape(tape, options, services.files, err);
}
