#pragma once
// The one reader of the time a track line ends in.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tape/duration.h"

// A track line split at the time it ends in.
struct TrackTime {
    std::string_view name;  // the text before the time and its separator; leading numbering stays
    Duration time;          // the track's length
};

// The time line ends in, and the name before it. The time is m:ss, mm:ss
// or h:mm:ss, its seconds (and the minutes of h:mm:ss) below 60, bare or in
// parentheses or brackets, after one or more spaces or tabs, or after a dash
// with blanks on both sides ("-", or the en dash as its UTF-8 bytes).
// Blanks and a carriage return at the end of line are passed over. Nothing
// when line ends otherwise, or when only blanks stand before the time.
std::optional<TrackTime> parseTrackTime(std::string_view line);

// Whether line holds nothing but spaces, tabs and line-end characters.
bool isBlankLine(std::string_view line);

// Whether line has the form of a side file's directive ("/group",
// "/group NAME", "/sideb", "/cover FILE", "/link URL", in any letter case): never a track, even where the
// reader keeps it as a row.
bool isDirectiveLine(std::string_view line);

// One track line as its side reads it.
struct Track {
    std::string_view name;         // the line without its time; the whole line when it has none
    std::optional<Duration> time;  // the time, when the side is read with times
};

// A side's tracks, one for each line given, and what their times add up to.
struct SideTimes {
    std::vector<Track> tracks;
    SideTotal total;
};

// Reads the track lines of one side: each a whole line as written, before
// any wrapping, without the title. Blank lines and directive lines are no
// tracks. Times count only when at least half of the side's tracks end in
// one; then the total leaves out, and counts, the tracks that do not.
// Otherwise no track has a time and every line is a name as written. The
// names point into lines, which must outlive the result.
SideTimes readSideTimes(std::span<const std::string_view> lines);
