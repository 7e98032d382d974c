#include "import/side_file_text.h"

#include <optional>
#include <string_view>

#include "import/source_text.h"
#include "input/track_time.h"
#include "label/duration.h"

namespace {

constexpr std::string_view kGroupDirective = "/group";
constexpr std::string_view kSideBDirective = "/sideb";
constexpr std::string_view kArtistSeparator = " - ";
// The name of a track whose tags and file name give nothing printable.
constexpr std::string_view kUntitled = "Untitled";

// text on one line, with a space before it when cassfold would read it as a directive.
std::string asText(std::string_view written) {
    std::string text = oneLine(written);
    if (isDirectiveLine(text)) text.insert(0, 1, ' ');
    return text;
}

void appendLine(std::string& out, const std::string& line) {
    out += line;
    out += '\n';
}

}  // namespace

std::string trackLine(const ImportedTrack& track, const std::string& group) {
    const std::string artist(trimmed(oneLine(track.artist)));
    const std::string title(trimmed(oneLine(track.title)));
    std::string name;
    if (!artist.empty() && artist != group) {
        name = artist;
        if (!title.empty()) name += kArtistSeparator;
    }
    name += title;
    if (name.empty()) name = kUntitled;
    if (!track.seconds) return asText(name);

    const Duration length = Duration::ofSeconds(*track.seconds);
    const std::string time = formatDuration(length);
    // cassfold must read the time back from the line: a name that would
    // swallow it (a lone "-" reads as the dash before a time) is put after
    // a word that cannot.
    for (const std::string& candidate : {name, std::string(kUntitled) + " " + name}) {
        const std::string line = asText(candidate + " " + time);
        const std::optional<TrackTime> readBack = parseTrackTime(line);
        if (readBack && readBack->time == length) return line;
    }
    return std::string(kUntitled) + " " + time;
}

std::string sideFileText(const SideContent& side, const std::string& group) {
    std::string out;
    appendLine(out, asText(side.title));
    if (!group.empty()) appendLine(out, std::string(kGroupDirective) + " " + oneLine(group));
    for (const ImportedTrack& track : side.tracks) appendLine(out, trackLine(track, group));
    return out;
}

std::string sideAText(const TapeContent& tape) { return sideFileText(tape.sideA, tape.group); }

std::string sideBText(const TapeContent& tape) {
    // The group line is side A's; a second one would only repeat it.
    std::string out;
    appendLine(out, asText(tape.sideB.title));
    for (const ImportedTrack& track : tape.sideB.tracks) appendLine(out, trackLine(track, tape.group));
    return out;
}

std::string oneFileText(const TapeContent& tape) {
    std::string out = sideAText(tape);
    appendLine(out, std::string(kSideBDirective));
    out += sideBText(tape);
    return out;
}
