#include "import/side_file_line.h"

#include <algorithm>

#include "import/source_text.h"
#include "tape/side_file_directives.h"
#include "tape/track_time.h"
#include "label/string.h"
#include "text/utf8.h"

namespace {

// A line of exactly the limit leaves its line feed behind as an empty line of its own.
constexpr std::size_t kLongestLine = String::kLineLimit - 1;
// Kept free before a line for the space that stops it reading as a directive.
constexpr std::size_t kEscapeRoom = 1;
constexpr char kSpace = ' ';
constexpr std::string_view kUntitled = "Untitled";
// Shows as a space, but neither reading takes it for the blank before a time.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

std::string withoutTrailingSpaces(std::string text) {
    while (!text.empty() && text.back() == kSpace) text.pop_back();
    return text;
}

// The longest start of text that fits in room bytes, whole characters only, without trailing spaces.
std::string cut(const std::string& text, std::size_t room) {
    return withoutTrailingSpaces(text.substr(0, utf8CutLength(text, room)));
}

}  // namespace

SideFileLines::SideFileLines() = default;
SideFileLines::~SideFileLines() = default;

const std::string& SideFileLines::labelText(std::string_view line) {
    label_ = speller_.spelled(line);
    return label_;
}

bool SideFileLines::readsAsDirective(std::string_view line) {
    return isDirectiveLine(line) || isDirectiveLine(labelText(line));
}

std::string SideFileLines::escaped(std::string line) {
    if (readsAsDirective(line)) line.insert(line.begin(), kSpace);
    return line;
}

std::string SideFileLines::fitted(std::string_view prefix, const std::string& text, bool escape) {
    std::size_t room = kLongestLine - prefix.size() - (escape ? kEscapeRoom : 0);
    for (;;) {
        std::string line = std::string(prefix) + cut(text, room);
        if (escape) line = escaped(std::move(line));
        // Characters the label spells out in several (transliterated) may make it the longer.
        const std::size_t labelLength = labelText(line).size();
        if (labelLength <= kLongestLine || room == 0) return line;
        room -= std::min(room, labelLength - kLongestLine);
    }
}

std::string SideFileLines::title(std::string_view text) { return fitted("", oneLine(text), true); }

std::string SideFileLines::group(std::string_view name) { return fitted(kGroupPrefix, oneLine(name), false); }

std::string SideFileLines::cover(std::string_view file) { return fitted(kCoverPrefix, oneLine(file), false); }

std::optional<std::string> SideFileLines::timedLine(const std::string& name, Duration length) {
    const std::string time = formatDuration(length);
    std::size_t room = kLongestLine - kEscapeRoom - 1 - time.size();
    std::string shown = name;
    for (;;) {
        shown = cut(shown, room);
        if (shown.empty()) return std::nullopt;
        const std::string line = escaped(shown + kSpace + time);
        const std::string& label = labelText(line);
        if (label.size() > kLongestLine) {
            room -= std::min(room, label.size() - kLongestLine);
            continue;
        }
        const std::optional<TrackTime> labelRead = parseTrackTime(label);
        if (!labelRead || labelRead->time != length) return std::nullopt;
        const std::optional<TrackTime> cardRead = parseTrackTime(line);
        if (!cardRead || cardRead->time != length) return std::nullopt;
        const std::size_t escape = line.size() - shown.size() - 1 - time.size();
        if (cardRead->name.substr(std::min(escape, cardRead->name.size())) == shown) return line;
        // The reader took the dash that ends the name ("B -") for the one
        // before the time, and reads back less: that shorter name is written.
        shown = std::string(cardRead->name.substr(std::min(escape, cardRead->name.size())));
    }
}

std::string SideFileLines::untimedLine(std::string name) {
    for (;;) {
        const std::string line = fitted("", name, true);
        if (!parseTrackTime(labelText(line)) && !parseTrackTime(line)) return line;
        // The name ends in something like a time ("Meet Me at 9:30"): the
        // blank before it becomes one that is no separator.
        name = line.front() == kSpace ? line.substr(1) : line;
        const std::size_t blank = name.rfind(kSpace);
        if (blank == std::string::npos) return std::string(kUntitled);
        name.replace(blank, 1, kNoBreakSpace);
    }
}

std::string SideFileLines::track(std::string_view name, std::optional<Duration> length) {
    std::string text = oneLine(name);
    if (text.empty()) text = kUntitled;
    // Longer than cassfold reads: no track on a tape is, so it is no length at all.
    if (length && length->seconds() > kLongestTrackSeconds) length.reset();
    if (!length) return untimedLine(std::move(text));
    // A name that reads back otherwise (only dashes, or blank as the label
    // spells it) is put after a word that cannot.
    const std::string untitled(kUntitled);
    for (const std::string& candidate : {text, untitled + kSpace + text}) {
        if (std::optional<std::string> line = timedLine(candidate, *length)) return std::move(*line);
    }
    return untitled + kSpace + formatDuration(*length);
}
