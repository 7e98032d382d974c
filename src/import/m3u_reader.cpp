/*
 * Reads an M3U playlist line by line, holding what an #EXTINF line says until a location line
 * completes the entry. The entry is then turned into a track and cleared, so its details cannot
 * reach the next one. Blank lines and other comments in between do not break the pair.
 */
#include "import/m3u_reader.h"

#include <cmath>
#include <cstdlib>

#include "import/entry_location.h"
#include "import/playlist_entry.h"
#include "import/side_file_line.h"
#include "import/source_text.h"

namespace {

constexpr std::string_view kInfo = "#EXTINF:";
constexpr std::string_view kListName = "#PLAYLIST:";
constexpr char kComment = '#';
constexpr char kInfoTextStart = ',';
// Beyond what rounds to the longest time a track line carries, a claimed length is taken as none.
constexpr double kMostSeconds = kLongestTrackSeconds + 0.5;

// What "#EXTINF:183,Artist - Title" says (the part after "#EXTINF:"). The
// length may be followed by attributes (tvg-id="..."); the text starts after
// the first comma outside quotes.
ImportedTrack infoTrack(std::string_view info) {
    ImportedTrack track;
    bool quoted = false;
    std::size_t comma = std::string_view::npos;
    for (std::size_t i = 0; i < info.size(); ++i) {
        // Keeps the comma inside name="A, B" from being taken as the start of the text.
        if (info[i] == '"') quoted = !quoted;
        if (info[i] == kInfoTextStart && !quoted) {
            comma = i;
            break;
        }
    }
    const std::string length(trimmed(info.substr(0, comma)));
    char* end = nullptr;
    // strtod stops at the first character that is not part of a number, so attributes after the
    // length do no harm; end stays at the start when there is no number.
    const double seconds = std::strtod(length.c_str(), &end);
    // A length of -1 or 0.4 counts as unknown, and 0.5 becomes 1 s. The bounds are checked before
    // the conversion, so the value fits an int.
    if (end != length.c_str() && seconds >= 0.5 && seconds < kMostSeconds) {
        track.seconds = static_cast<int>(std::lround(seconds));
    }
    if (comma != std::string_view::npos) splitArtistTitle(oneLine(info.substr(comma + 1)), track);
    return track;
}

}  // namespace

bool M3uReader::takes(const std::string& path, PathKind kind) const {
    const std::string extension = lowerExtension(path);
    return kind != PathKind::folder && (extension == "m3u" || extension == "m3u8");
}

std::expected<TrackList, std::string> M3uReader::read(const std::string& path, ImportContext& context) const {
    std::expected<std::string, std::string> bytes = context.files.read(path);
    if (!bytes) return std::unexpected(bytes.error());
    const SourceEncoding encoding = lowerExtension(path) == "m3u8" ? SourceEncoding::utf8 : SourceEncoding::automatic;
    const std::string text = sourceText(*bytes, encoding);
    const std::string folder = folderOf(path);

    TrackList list;
    list.name = fileStem(path);
    PlaylistEntry entry;
    int lineNumber = 0;
    for (const std::string_view rawLine : sourceLines(text)) {
        // Counted before any line is skipped, so that where names the line's true place in the
        // file.
        ++lineNumber;
        const std::string_view line = trimmed(rawLine);
        if (line.empty()) continue;
        if (startsWithNoCase(line, kInfo)) {
            // A second #EXTINF before a location replaces the first.
            entry.written = infoTrack(line.substr(kInfo.size()));
            continue;
        }
        if (startsWithNoCase(line, kListName)) {
            const std::string name = oneLine(trimmed(line.substr(kListName.size())));
            if (!name.empty()) list.name = name;
            continue;
        }
        // Has to come after the two directives, which begin with the same character.
        if (line.front() == kComment) continue;
        entry.location = entryLocation(line, folder, LocationForm::path);
        entry.where = path + ": line " + std::to_string(lineNumber);
        if (std::optional<ImportedTrack> track = entryTrack(entry, context)) list.tracks.push_back(std::move(*track));
        // Cleared even when the entry gave no track.
        entry = PlaylistEntry{};
    }
    return list;
}
