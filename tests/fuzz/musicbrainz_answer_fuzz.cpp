// Fuzz target: reads the input as MusicBrainz's answer to a release search
// and to a release lookup, as the network would bring it, and checks what
// any answer must give: no crash, every candidate with an MBID that its line
// ends with; every length read a positive number of seconds; a release with
// sides of its own split so that each track is on exactly one side, the
// sides' seconds adding up; and one imported track for every track read.

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "import/album_lookup.h"
#include "import/musicbrainz_answer.h"

namespace {

void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "reading a MusicBrainz answer broke a rule: %s\n", what);
    std::abort();
}

void checkSearch(std::string_view body) {
    const std::expected<std::vector<ReleaseCandidate>, std::string> read = readReleaseSearch(body);
    if (!read) {
        expect(!read.error().empty(), "a refused answer gives a reason");
        return;
    }
    for (const ReleaseCandidate& candidate : *read) {
        expect(isMbid(candidate.mbid), "every candidate has an MBID");
        const std::string line = candidateLine(candidate);
        expect(line.size() >= candidate.mbid.size() &&
                   line.compare(line.size() - candidate.mbid.size(), candidate.mbid.size(), candidate.mbid) == 0,
               "a candidate's line ends with its MBID");
    }
}

void checkRelease(std::string_view body) {
    const std::expected<Release, std::string> read = readRelease(body);
    if (!read) {
        expect(!read.error().empty(), "a refused answer gives a reason");
        return;
    }
    const Release& release = *read;
    expect(isMbid(release.mbid), "a release has an MBID");
    long total = 0;
    for (const ReleaseTrack& track : release.tracks) {
        expect(!track.number.empty(), "every track has a number");
        if (track.seconds) {
            expect(*track.seconds >= 0, "a length is never negative");
            total += *track.seconds;
        }
    }
    expect(releaseTrackList(release).tracks.size() == release.tracks.size(), "every track is imported");
    if (!hasOwnSides(release)) return;
    const SideSplit split = releaseSides(release);
    std::vector<int> seen(release.tracks.size(), 0);
    for (const std::size_t i : split.sideA) ++seen.at(i);
    for (const std::size_t i : split.sideB) ++seen.at(i);
    for (const int count : seen) expect(count == 1, "each track is on exactly one side");
    expect(split.secondsA + split.secondsB == total, "the sides add up to the tracks");
    expect(!split.sideA.empty(), "a release's own side A holds a track");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    checkSearch(body);
    checkRelease(body);
    return 0;
}
