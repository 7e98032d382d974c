/*
 * Decides which track a playlist entry becomes, and whether it becomes one at all. What the
 * playlist wrote is enough when it includes a length; otherwise the audio file is read and the
 * written text fills its gaps. Problems go as notes into the shared context and do not stop the
 * import.
 */
#include "import/playlist_entry.h"

#include "import/source_text.h"

namespace {

constexpr std::string_view kArtistSeparator = " - ";

// Fills what track leaves empty from fallback.
void fillFrom(ImportedTrack& track, const ImportedTrack& fallback) {
    if (track.title.empty()) track.title = fallback.title;
    if (track.artist.empty()) track.artist = fallback.artist;
    if (track.album.empty()) track.album = fallback.album;
    if (track.albumArtist.empty()) track.albumArtist = fallback.albumArtist;
    // A number of 0 counts as not given. The length is not filled in, because entryTrack gets here
    // only when the playlist wrote none.
    if (track.number == 0) track.number = fallback.number;
}

}  // namespace

void splitArtistTitle(std::string_view text, ImportedTrack& track) {
    text = trimmed(text);
    const std::size_t separator = text.find(kArtistSeparator);
    if (separator == std::string_view::npos) {
        // The artist is left as it was, since the text says nothing of one.
        track.title = std::string(text);
        return;
    }
    track.artist = std::string(trimmed(text.substr(0, separator)));
    // Only the first separator splits: "A - B - C" gives the title "B - C".
    track.title = std::string(trimmed(text.substr(separator + kArtistSeparator.size())));
}

std::optional<ImportedTrack> entryTrack(const PlaylistEntry& entry, ImportContext& context) {
    const bool local = entry.location.kind == LocationKind::file;
    const std::string name = local ? fileStem(entry.location.path) : entry.location.path;
    ImportedTrack track = entry.written;
    if (track.seconds) {
        if (track.title.empty()) track.title = name;
        // Only looked at, not opened: a missing file is still worth a word.
        if (local && context.files.kind(entry.location.path) == PathKind::missing) {
            context.notes.push_back(entry.where + ": " + entry.location.path + ": " +
                                    context.files.describe(entry.location.path) + ", kept as the playlist says");
        }
        return track;
    }
    std::string reason = "not a local file";
    if (local) {
        AudioReading reading = context.audio.read(entry.location.path);
        if (reading.status == AudioStatus::read) {
            fillFrom(reading.track, entry.written);
            // The title comes from the tags first, then from the playlist, and from the file's
            // name last.
            if (reading.track.title.empty()) reading.track.title = name;
            return reading.track;
        }
        reason = reading.status == AudioStatus::notAudio ? "not an audio file" : reading.reason;
    }
    // Only a written title keeps an unreadable entry; an artist alone does not.
    const bool named = !entry.written.title.empty();
    context.notes.push_back(entry.where + ": " + entry.location.path + ": " + reason +
                            (named ? ", kept without a length" : ", left out"));
    if (!named) return std::nullopt;
    return track;
}
