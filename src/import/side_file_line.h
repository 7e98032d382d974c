#pragma once
// Imported tracks written as side-file lines that cassfold reads back as they were.

#include <optional>
#include <string>
#include <string_view>

#include "tape/duration.h"
#include "label/label_spelling.h"

// The longest time a track line can carry: cassfold reads h:mm:ss with one hour digit.
constexpr std::int32_t kLongestTrackSeconds = 9 * kSecondsPerHour + 59 * kSecondsPerMinute + 59;

// Makes the lines of a side file so that cassfold reads each one back as
// written, both as the label reads it (in PC437, after transliteration) and
// as the card reads it (UTF-8). The rules, each for what the reader does:
// - controls, Unicode spaces and the byte-order mark become spaces (oneLine): they end, break or drop text;
// - bytes that form no UTF-8 become U+FFFD (oneLine): only a file valid throughout is read as UTF-8;
// - a line that reads as a directive either way ("/group X", "/sideb") is written after a space;
// - a line is at most 254 bytes and 254 label characters: the reader splits longer ones, and one of 255 adds an empty line;
// - a track's time is the last word after one space, and the name written is the one read back (a final " -" goes);
// - a name that would not read back before a time (only dashes, blank as the label spells it) follows "Untitled";
// - a length past 9:59:59 is written as none: the reader takes one hour digit;
// - an untimed name that ends like a time ("at 9:30") gets a no-break space before that end, which is no separator.
class SideFileLines {
public:
    SideFileLines();
    ~SideFileLines();
    SideFileLines(const SideFileLines&) = delete;
    SideFileLines& operator=(const SideFileLines&) = delete;

    // The title line for text (see oneLine); a text that would read as a
    // directive is written after a space; cut to the longest line.
    std::string title(std::string_view text);
    // "/group NAME" for name (see oneLine), cut to the longest line.
    std::string group(std::string_view name);
    // "/cover FILE" for the picture file (see oneLine), cut to the longest line.
    std::string cover(std::string_view file);
    // The line of a track named name (see oneLine; "Untitled" when it is
    // blank) lasting length: "Name 3:45", read back as that name and time.
    // A length past 9:59:59 is left off; without a length the line reads
    // back with no time at all.
    std::string track(std::string_view name, std::optional<Duration> length);

private:
    // line as the label reads it: in PC437, characters it lacks transliterated.
    const std::string& labelText(std::string_view line);
    // Whether cassfold takes line as a directive, read either way.
    bool readsAsDirective(std::string_view line);
    // line, after a space when it would read as a directive.
    std::string escaped(std::string line);
    // prefix and as much of text as both readings take as one line; with
    // escape, after a space when it would read as a directive.
    std::string fitted(std::string_view prefix, const std::string& text, bool escape);
    // The timed line for name, when it reads back as name and length both ways.
    std::optional<std::string> timedLine(const std::string& name, Duration length);
    // The line for name with no time, which neither reading takes as timed.
    std::string untimedLine(std::string name);

    LabelSpeller speller_;
    std::string label_;  // the last line labelText made
};
