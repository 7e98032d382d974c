/*
 * Turns a CUE sheet into a track list by giving its decoded text to libcue and walking the parsed
 * disc's tracks in order. The parse is judged both by the disc it returns and by what libcue
 * printed meanwhile. Lengths come from the sheet alone where the next track starts later in the
 * same audio file; otherwise the tag reader has to supply the length of the audio file. The disc
 * owns the tracks and texts that libcue hands out, so read copies them into strings while the disc
 * is alive.
 */
#include "import/cue_reader.h"

#include <map>
#include <memory>

#include <libcue/libcue.h>

#include "import/entry_location.h"
#include "import/source_text.h"

namespace {

// CD frames a second, the unit of CUE sheet times.
constexpr long kFramesPerSecond = 75;
// INDEX 00, where a sheet has one, marks the pregap before the music, so lengths are measured
// between the 01 marks.
constexpr int kStartIndex = 1;

struct DiscFree {
    void operator()(Cd* disc) const { cd_delete(disc); }
};

// A missing text block and a missing field both come back as an empty string, which read takes as
// the sign to use its fallback for a title.
std::string cdText(const Cdtext* text, Pti field) {
    if (text == nullptr) return {};
    const char* value = cdtext_get(field, text);
    return value == nullptr ? std::string() : oneLine(trimmed(value));
}

// The last line libcue wrote, without its line break: the reason it gives.
// Its leading number ("7: syntax error") counts the parser's tokens' lines
// in its own way and would mislead, so it is left out.
std::string lastMessage(const std::string& messages) {
    const std::vector<std::string_view> lines = sourceLines(messages);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        std::string_view message = trimmed(*line);
        if (message.empty()) continue;
        const std::size_t digits = message.find_first_not_of("0123456789");
        // For "7: syntax error" digits is 1 and the two characters there are ": ", so three are
        // dropped. A message that starts with a letter has digits 0 and stays whole, as does one
        // made of digits alone.
        if (digits != 0 && digits != std::string_view::npos && message.substr(digits, 2) == ": ") {
            message.remove_prefix(digits + 2);
        }
        return std::string(message);
    }
    return {};
}

// Where track begins in its file, in frames: INDEX 01.
long startOf(const Track* track) {
    // A negative index means the track has no INDEX 01; libcue's own start position then stands
    // in.
    const long index = track_get_index(track, kStartIndex);
    return index >= 0 ? index : track_get_start(track);
}

// Rounds to the nearest second by adding 37 frames: 13537 frames give 180 s, 13538 give 181 s.
int roundedSeconds(long frames) { return static_cast<int>((frames + kFramesPerSecond / 2) / kFramesPerSecond); }

}  // namespace

bool CueReader::takes(const std::string& path, PathKind kind) const {
    return kind != PathKind::folder && lowerExtension(path) == "cue";
}

std::expected<TrackList, std::string> CueReader::read(const std::string& path, ImportContext& context) const {
    std::expected<std::string, std::string> bytes = context.files.read(path);
    if (!bytes) return std::unexpected(bytes.error());
    const std::string text = sourceText(*bytes, SourceEncoding::automatic);

    // libcue reports syntax errors on standard error itself; they become the reason here.
    const bool capturing = context.libraryMessages.start();
    // Parsed between start and stop, so that the messages collected are those of this sheet.
    const std::unique_ptr<Cd, DiscFree> disc(cue_parse_string(text.c_str()));
    const std::string messages = capturing ? context.libraryMessages.stop() : std::string();
    // A disc that came with a message is refused too. When nothing could be captured, only a null
    // disc counts as a failure.
    if (!disc || !lastMessage(messages).empty()) {
        const std::string message = lastMessage(messages);
        return std::unexpected("not a valid CUE sheet" + (message.empty() ? std::string() : " (libcue: " + message + ")"));
    }
    const int count = cd_get_ntrack(disc.get());
    if (count <= 0) return std::unexpected("a CUE sheet without tracks");

    TrackList list;
    const Cdtext* discText = cd_get_cdtext(disc.get());
    list.name = cdText(discText, PTI_TITLE);
    // Settled before the loop, because each track copies this name as its album.
    if (list.name.empty()) list.name = fileStem(path);
    list.albumArtist = cdText(discText, PTI_PERFORMER);
    const std::string folder = folderOf(path);
    // The length of each audio file, read once however many tracks it ends.
    std::map<std::string, std::optional<int>> fileSeconds;

    for (int number = 1; number <= count; ++number) {
        const Track* track = cd_get_track(disc.get(), number);
        if (track == nullptr) continue;
        if (track_get_mode(track) != MODE_AUDIO) {
            context.notes.push_back(path + ": track " + std::to_string(number) + " is a data track, left out");
            continue;
        }
        ImportedTrack imported;
        imported.title = cdText(track_get_cdtext(track), PTI_TITLE);
        imported.artist = cdText(track_get_cdtext(track), PTI_PERFORMER);
        imported.album = list.name;
        imported.albumArtist = list.albumArtist;
        // The position on the disc, not among the tracks kept: when track 1 is a data track, the
        // first one listed is number 2.
        imported.number = number;
        if (imported.title.empty()) imported.title = "Track " + std::to_string(number);

        const char* written = track_get_filename(track);
        const std::string file = written == nullptr ? std::string() : std::string(written);
        const long start = startOf(track);
        // The next track ends this one even when it is a data track and is itself left out.
        const Track* next = number < count ? cd_get_track(disc.get(), number + 1) : nullptr;
        const char* nextFile = next == nullptr ? nullptr : track_get_filename(next);
        if (next != nullptr && nextFile != nullptr && file == nextFile && startOf(next) > start) {
            // Subtracted in frames and rounded once: starts at 30 and 120 frames are 90 apart, so
            // 1 s, while rounding each start first would give 2 s.
            imported.seconds = roundedSeconds(startOf(next) - start);
        } else if (!file.empty()) {
            const std::string audioPath = joinedPath(folder, file);
            auto known = fileSeconds.find(audioPath);
            if (known == fileSeconds.end()) {
                const AudioReading reading = context.audio.read(audioPath);
                std::optional<int> seconds;
                if (reading.status == AudioStatus::read) {
                    seconds = reading.track.seconds;
                } else {
                    context.notes.push_back(path + ": " + audioPath + ": " +
                                            (reading.status == AudioStatus::notAudio ? "not an audio file" : reading.reason) +
                                            "; the last track of this file is kept without a length");
                }
                // A failed read is stored as well, as an empty length, so the file is neither
                // tried nor noted again.
                known = fileSeconds.emplace(audioPath, seconds).first;
            }
            const int startSeconds = roundedSeconds(start);
            // A 200 s file whose last track starts at 181 s gives 19 s; a start at or past the end
            // leaves the length unknown.
            if (known->second && *known->second > startSeconds) imported.seconds = *known->second - startSeconds;
        }
        list.tracks.push_back(std::move(imported));
    }
    return list;
}
