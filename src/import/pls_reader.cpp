/*
 * Reads a PLS playlist in two passes. The first collects the numbered keys of the [playlist]
 * section into a map by entry number, because the keys of one entry may stand in any order and
 * apart from each other. The second walks the map in ascending number and hands each entry that
 * has a file to entryTrack, which returns the track or leaves it out with a note.
 */
#include "import/pls_reader.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "import/entry_location.h"
#include "import/playlist_entry.h"
#include "import/side_file_line.h"
#include "import/source_text.h"

namespace {

constexpr std::string_view kSection = "[playlist]";
constexpr std::string_view kFileKey = "file";
constexpr std::string_view kTitleKey = "title";
constexpr std::string_view kLengthKey = "length";
// Beyond the longest time a track line carries, a claimed length is taken as none.
constexpr long kMostSeconds = kLongestTrackSeconds;
constexpr long kMostEntries = 1000000;

std::string lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes beyond ASCII can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// One numbered entry as its keys give it.
struct NumberedEntry {
    std::string file;
    // The line of the FileN key, by which notes name the entry.
    int fileLine = 0;
    std::optional<std::string> title;
    std::optional<int> seconds;
};

// The entry number after a key's name ("File12" with name "file" gives 12), or 0.
long entryNumber(const std::string& key, std::string_view name) {
    if (key.size() <= name.size() || key.compare(0, name.size(), name) != 0) return 0;
    const std::string digits = key.substr(name.size());
    char* end = nullptr;
    const long number = std::strtol(digits.c_str(), &end, 10);
    // strtol alone would accept a sign or leading blanks, so the first character must be a digit,
    // and nothing may follow the number. "file12" gives 12; "file+3", "file3x" and "file0" give 0.
    // A number too large for long comes back as the largest long and fails the limit.
    return *end == '\0' && std::isdigit(static_cast<unsigned char>(digits[0])) && number > 0 && number <= kMostEntries
               ? number
               : 0;
}

}  // namespace

bool PlsReader::takes(const std::string& path, PathKind kind) const {
    return kind != PathKind::folder && lowerExtension(path) == "pls";
}

std::expected<TrackList, std::string> PlsReader::read(const std::string& path, ImportContext& context) const {
    std::expected<std::string, std::string> bytes = context.files.read(path);
    if (!bytes) return std::unexpected(bytes.error());
    const std::string text = sourceText(*bytes, SourceEncoding::automatic);

    std::map<long, NumberedEntry> entries;
    bool inSection = false;
    bool sawSection = false;
    int lineNumber = 0;
    for (const std::string_view rawLine : sourceLines(text)) {
        // Counted before any line is skipped, so that notes give the line's real place in the
        // file.
        ++lineNumber;
        const std::string_view line = trimmed(rawLine);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // Another section's header switches reading off, and a later [playlist] switches it on
            // again.
            inSection = lower(line) == kSection;
            sawSection = sawSection || inSection;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) continue;
        const std::string key = lower(trimmed(line.substr(0, equals)));
        const std::string value = oneLine(trimmed(line.substr(equals + 1)));
        // 0 means the key does not match, so it falls through to the next name. When a FileN is
        // repeated, the last one wins.
        if (const long number = entryNumber(key, kFileKey)) {
            entries[number].file = value;
            entries[number].fileLine = lineNumber;
        } else if (const long titled = entryNumber(key, kTitleKey)) {
            entries[titled].title = value;
        } else if (const long timed = entryNumber(key, kLengthKey)) {
            const long seconds = std::strtol(value.c_str(), nullptr, 10);
            // -1, 0 and text without a leading number (which strtol reads as 0) leave the length
            // unset, so entryTrack looks for it in the audio file.
            if (seconds > 0 && seconds <= kMostSeconds) entries[timed].seconds = static_cast<int>(seconds);
        }
    }
    if (!sawSection) return std::unexpected("not a PLS playlist (no [playlist] section)");

    TrackList list;
    list.name = fileStem(path);
    const std::string folder = folderOf(path);
    for (const auto& [number, numbered] : entries) {
        // Reached by an entry with only a title or length, and also by an empty "File3=".
        if (numbered.file.empty()) {
            context.notes.push_back(path + ": entry " + std::to_string(number) + " has no File" +
                                    std::to_string(number) + ", left out");
            continue;
        }
        PlaylistEntry entry;
        entry.location = entryLocation(numbered.file, folder, LocationForm::path);
        entry.where = path + ": line " + std::to_string(numbered.fileLine);
        if (numbered.title) splitArtistTitle(*numbered.title, entry.written);
        entry.written.seconds = numbered.seconds;
        if (std::optional<ImportedTrack> track = entryTrack(entry, context)) list.tracks.push_back(std::move(*track));
    }
    return list;
}
