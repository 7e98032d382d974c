#include "tape/track_time.h"

#include <algorithm>
#include <cctype>

#include "tape/side_file_directives.h"

namespace {

// The en dash as UTF-8 bytes. Read into PC437 it is already a hyphen; kept
// as bytes (a UTF-8 line, or one read byte for byte) it is these three.
constexpr std::string_view kEnDash = "\xE2\x80\x93";
constexpr char kHyphen = '-';
constexpr char kClockSeparator = ':';
// Fields of the two clock forms: minutes and seconds, or hours, minutes and seconds.
constexpr std::size_t kShortClockFields = 2;
constexpr std::size_t kLongClockFields = 3;
// Digits in the hours field of h:mm:ss, and in a field that must be two digits long.
constexpr std::size_t kHourDigits = 1;
constexpr std::size_t kPairDigits = 2;
constexpr int kDecimalBase = 10;

// The brackets a time may stand in.
struct Brackets {
    char open;
    char close;
};
constexpr Brackets kBrackets[] = {{'(', ')'}, {'[', ']'}};


bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isClockChar(char c) { return isDigit(c) || c == kClockSeparator; }

std::string_view withoutTrailing(std::string_view text, bool (*drop)(char)) {
    while (!text.empty() && drop(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view withoutLineEnd(std::string_view text) {
    return withoutTrailing(text, [](char c) { return isBlank(c) || isLineEnd(c); });
}

// The value of a field of digits only.
int fieldValue(std::string_view digits) {
    int value = 0;
    for (const char c : digits) value = value * kDecimalBase + (c - '0');
    return value;
}

// The duration a run of digits and colons spells, when it has one of the
// clock forms: a minutes field of one or two digits, or one hour digit and
// two minute digits, then two second digits; every field after the first
// below 60.
std::optional<Duration> clockValue(std::string_view clock) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t colon; (colon = clock.find(kClockSeparator, start)) != std::string_view::npos;
         start = colon + 1) {
        fields.push_back(clock.substr(start, colon - start));
    }
    fields.push_back(clock.substr(start));

    const bool shortForm = fields.size() == kShortClockFields && !fields[0].empty() && fields[0].size() <= kPairDigits;
    const bool longForm = fields.size() == kLongClockFields && fields[0].size() == kHourDigits;
    if (!shortForm && !longForm) return std::nullopt;
    // Past the first field every field is exactly two digits and below 60.
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (fields[i].size() != kPairDigits || fieldValue(fields[i]) >= kSecondsPerMinute) return std::nullopt;
    }
    int seconds = 0;
    for (const std::string_view field : fields) seconds = seconds * kSecondsPerMinute + fieldValue(field);
    return Duration::ofSeconds(seconds);
}

// text without a dash that ends it after a blank (or opens it), and without
// the blanks before that dash; text itself when it ends in no such dash.
std::string_view withoutDash(std::string_view text) {
    std::string_view before = text;
    if (before.ends_with(kEnDash)) {
        before.remove_suffix(kEnDash.size());
    } else if (before.ends_with(kHyphen)) {
        before.remove_suffix(1);
    } else {
        return text;
    }
    // A dash that opens the line leaves no name, and no time is read then.
    if (before.empty()) return before;
    if (!isBlank(before.back())) return text;
    return withoutTrailing(before, isBlank);
}

bool equalsLowered(std::string_view text, std::string_view lowerWord) {
    return std::ranges::equal(text, lowerWord,
                              [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

std::optional<TrackTime> parseTrackTime(std::string_view line) {
    std::string_view text = withoutLineEnd(line);

    const Brackets* brackets = nullptr;
    for (const Brackets& candidate : kBrackets) {
        if (!text.empty() && text.back() == candidate.close) brackets = &candidate;
    }
    if (brackets != nullptr) text.remove_suffix(1);

    // The whole run of digits and colons is the clock, so that "x12:34" or
    // "123:45" is not read as a shorter time hidden in it.
    const auto clockStart = std::find_if_not(text.rbegin(), text.rend(), isClockChar).base();
    const std::size_t clockOffset = static_cast<std::size_t>(clockStart - text.begin());
    const std::optional<Duration> time = clockValue(text.substr(clockOffset));
    if (!time) return std::nullopt;
    text = text.substr(0, clockOffset);

    if (brackets != nullptr) {
        if (text.empty() || text.back() != brackets->open) return std::nullopt;
        text.remove_suffix(1);
    }
    const std::string_view beforeBlanks = withoutTrailing(text, isBlank);
    if (beforeBlanks.size() == text.size()) return std::nullopt;  // no separator
    const std::string_view name = withoutDash(beforeBlanks);
    if (isBlankLine(name)) return std::nullopt;
    return TrackTime{name, *time};
}

bool isBlankLine(std::string_view line) { return withoutLineEnd(line).empty(); }

bool isDirectiveLine(std::string_view line) {
    const std::string_view text = withoutLineEnd(line);
    if (equalsLowered(text, kGroupLine) || equalsLowered(text, kSideSwitch)) return true;
    if (text.size() > kGroupPrefixLength && equalsLowered(text.substr(0, kGroupPrefixLength), kGroupPrefix)) return true;
    // The side file reader takes these wherever the line has anything past
    // the prefix, blanks and line ends too, so the whole line is tested.
    for (const std::string_view prefix : {std::string_view(kCoverPrefix), std::string_view(kLinkPrefix)}) {
        if (line.size() > prefix.size() && equalsLowered(line.substr(0, prefix.size()), prefix)) return true;
    }
    return false;
}

SideTimes readSideTimes(std::span<const std::string_view> lines) {
    SideTimes side;
    std::vector<std::optional<TrackTime>> parsed;
    int trackCount = 0;
    int timedCount = 0;
    for (const std::string_view line : lines) {
        const bool isTrack = !isBlankLine(line) && !isDirectiveLine(line);
        parsed.push_back(isTrack ? parseTrackTime(line) : std::nullopt);
        trackCount += isTrack ? 1 : 0;
        timedCount += parsed.back() ? 1 : 0;
    }

    // So that a title such as "Meet Me at 9:30" among untimed ones stays a title.
    const bool timed = trackCount > 0 && 2 * timedCount >= trackCount;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (timed && parsed[i]) {
            side.tracks.push_back({parsed[i]->name, parsed[i]->time});
            side.total.time += parsed[i]->time;
        } else {
            side.tracks.push_back({withoutLineEnd(lines[i]), std::nullopt});
        }
    }
    side.total.timedTracks = timed ? timedCount : 0;
    side.total.untimedTracks = trackCount - side.total.timedTracks;
    return side;
}
