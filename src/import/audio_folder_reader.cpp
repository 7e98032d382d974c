#include "import/audio_folder_reader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <tuple>
#include <utility>

#include "import/entry_location.h"

namespace {

// How deep subfolders are followed; deeper ones (or a link that loops) are left out.
constexpr int kMostFolderDepth = 8;
constexpr char kHidden = '.';

// One audio file found in a folder, with where it sorts.
struct FoundTrack {
    std::string path;
    ImportedTrack track;
};

// The files found so far, by which file they are, so that each is read once
// whatever names lead to it.
using SeenFiles = std::set<std::pair<std::uint64_t, std::uint64_t>>;

// Files under folder (its subfolders' too), relative paths kept in order of
// discovery. A link to a folder is not followed: a link to the folder itself
// or to / would have the walk read the same files over and over, or the
// whole machine; a link to a file is read, once.
void collectFiles(const std::string& folder, int depth, ImportContext& context, SeenFiles& seen,
                  std::vector<std::string>& files) {
    std::expected<std::vector<FolderEntry>, std::string> entries = context.files.list(folder);
    if (!entries) {
        context.notes.push_back(folder + ": " + entries.error() + ", left out");
        return;
    }
    for (const FolderEntry& entry : *entries) {
        if (entry.name.empty() || entry.name.front() == kHidden) continue;
        const std::string path = joinedPath(folder, entry.name);
        if (entry.kind == PathKind::file) {
            if (entry.file && !seen.insert({entry.file->device, entry.file->inode}).second) continue;
            files.push_back(path);
        } else if (entry.kind == PathKind::folder && entry.link) {
            context.notes.push_back(path + ": a link to a folder, not followed");
        } else if (entry.kind == PathKind::folder && depth < kMostFolderDepth) {
            collectFiles(path, depth + 1, context, seen, files);
        }
    }
}

// Disc, then track number (unnumbered tracks after the numbered), then path.
auto sortKey(const FoundTrack& found) {
    const int disc = found.track.disc == 0 ? 1 : found.track.disc;
    const int number = found.track.number == 0 ? INT_MAX : found.track.number;
    return std::tuple<int, int, const std::string&>(disc, number, found.path);
}

// The value that the tracks which have field share, or empty when they
// differ or none has one: a file without tags (a WAV file, often) does not
// make an album nameless.
std::string shared(const std::vector<ImportedTrack>& tracks, std::string ImportedTrack::*field) {
    std::string value;
    for (const ImportedTrack& track : tracks) {
        const std::string& own = track.*field;
        if (own.empty()) continue;
        if (!value.empty() && own != value) return {};
        value = own;
    }
    return value;
}

TrackList namedList(std::vector<ImportedTrack> tracks, const std::string& path) {
    TrackList list;
    list.tracks = std::move(tracks);
    list.name = shared(list.tracks, &ImportedTrack::album);
    if (list.name.empty()) list.name = baseName(path);
    list.albumArtist = shared(list.tracks, &ImportedTrack::albumArtist);
    return list;
}

}  // namespace

bool AudioFolderReader::takes(const std::string&, PathKind) const { return true; }

std::expected<TrackList, std::string> AudioFolderReader::read(const std::string& path, ImportContext& context) const {
    const PathKind kind = context.files.kind(path);
    if (kind == PathKind::missing || kind == PathKind::other) return std::unexpected(context.files.describe(path));
    if (kind == PathKind::file) {
        AudioReading reading = context.audio.read(path);
        if (reading.status == AudioStatus::notAudio) {
            return std::unexpected("not a playlist (.m3u, .m3u8, .pls, .xspf), CUE sheet or audio file");
        }
        if (reading.status == AudioStatus::broken) return std::unexpected(reading.reason);
        if (reading.track.title.empty()) reading.track.title = fileStem(path);
        TrackList list = namedList({reading.track}, path);
        if (list.name == baseName(path)) list.name = fileStem(path);
        return list;
    }

    std::vector<std::string> files;
    SeenFiles seen;
    collectFiles(path, 0, context, seen, files);
    std::vector<FoundTrack> found;
    int skipped = 0;
    for (const std::string& file : files) {
        AudioReading reading = context.audio.read(file);
        if (reading.status == AudioStatus::notAudio) {
            ++skipped;
        } else if (reading.status == AudioStatus::broken) {
            context.notes.push_back(file + ": " + reading.reason + ", left out");
        } else {
            if (reading.track.title.empty()) reading.track.title = fileStem(file);
            found.push_back({file, std::move(reading.track)});
        }
    }
    if (skipped > 0) {
        context.notes.push_back(path + ": " + std::to_string(skipped) + (skipped == 1 ? " file" : " files") +
                                " that " + (skipped == 1 ? "is" : "are") + " not audio skipped");
    }
    if (found.empty()) return std::unexpected("no audio files in the folder");
    std::sort(found.begin(), found.end(), [](const FoundTrack& a, const FoundTrack& b) { return sortKey(a) < sortKey(b); });
    std::vector<ImportedTrack> tracks;
    tracks.reserve(found.size());
    for (FoundTrack& item : found) tracks.push_back(std::move(item.track));
    return namedList(std::move(tracks), path);
}
