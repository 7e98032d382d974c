#include "import/side_file_text.h"

#include "import/side_file_line.h"
#include "import/source_text.h"

namespace {

constexpr std::string_view kSideBDirective = "/sideb";
constexpr std::string_view kArtistSeparator = " - ";

void appendLine(std::string& out, const std::string& line) {
    out += line;
    out += '\n';
}

// An unknown length stays empty and doesn't turn into zero seconds.
std::optional<Duration> lengthOf(const ImportedTrack& track) {
    if (!track.seconds) return std::nullopt;
    return Duration::ofSeconds(*track.seconds);
}

// The line of track, whose artist is left out when it is group (as oneLine makes it).
std::string trackLineOf(SideFileLines& lines, const ImportedTrack& track, const std::string& group) {
    const std::string artist = oneLine(track.artist);
    const std::string title = oneLine(track.title);
    std::string name;
    // Both names must have been through oneLine: an artist with a tab between two words then still
    // equals a group with a space there.
    if (!artist.empty() && artist != group) {
        name = artist;
        // An artist without a title stands alone, with no separator after it.
        if (!title.empty()) name += kArtistSeparator;
    }
    name += title;
    return lines.track(name, lengthOf(track));
}

void appendTracks(std::string& out, SideFileLines& lines, const SideContent& side, const std::string& group) {
    const std::string groupLine = oneLine(group);
    for (const ImportedTrack& track : side.tracks) appendLine(out, trackLineOf(lines, track, groupLine));
}

// The side's title, the tape's group and cover lines (when there are any), and its tracks.
std::string headedSideText(const SideContent& side, const std::string& group, const std::string& cover) {
    SideFileLines lines;
    std::string out;
    appendLine(out, lines.title(side.title));
    if (!oneLine(group).empty()) appendLine(out, lines.group(group));
    if (!cover.empty()) appendLine(out, lines.cover(cover));
    appendTracks(out, lines, side, group);
    return out;
}

}  // namespace

std::string trackLine(const ImportedTrack& track, const std::string& group) {
    SideFileLines lines;
    return trackLineOf(lines, track, oneLine(group));
}

std::string sideFileText(const SideContent& side, const std::string& group) { return headedSideText(side, group, ""); }

std::string sideAText(const TapeContent& tape) { return headedSideText(tape.sideA, tape.group, tape.cover); }

std::string sideBText(const TapeContent& tape) {
    // The group line is side A's; a second one would only repeat it.
    SideFileLines lines;
    std::string out;
    appendLine(out, lines.title(tape.sideB.title));
    // The group is still passed, for the comparison with each artist.
    appendTracks(out, lines, tape.sideB, tape.group);
    return out;
}

std::string oneFileText(const TapeContent& tape) {
    std::string out = sideAText(tape);
    appendLine(out, std::string(kSideBDirective));
    out += sideBText(tape);
    return out;
}
