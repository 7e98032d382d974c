#include "label/tape_on_label.h"

#include <string>
#include <vector>

namespace {

// Put in front of every continuation of a wrapped line.
constexpr const char* kContinuationIndent = "  ";
// The only character that separates words.
constexpr const char* kWordSeparator = " ";
// A break at or below this position cannot shorten the line: the piece would
// be empty or the whole line, and the continuation no shorter than the line.
constexpr std::int16_t kNoUsableBreak = 2;

// One title or track line of the file, in the order the file has them.
struct FileLine {
    std::int16_t side;
    bool title;
    const std::string* text;
    int line;
};

// The lines the file gave to the sides from side on, in file order.
std::vector<FileLine> fileLines(const document::Tape& tape, std::int16_t side, const SideFileReading& read) {
    const std::int16_t last = read.end == SideFileEnd::switchedToSideB ? kSideB : side;
    std::vector<FileLine> lines;
    for (std::int16_t s = side; s <= last; ++s) {
        const document::TapeSide& shown = tape.sides[static_cast<std::size_t>(s)];
        lines.push_back({s, true, &shown.title, shown.titleLine});
        for (const document::TapeTrack& track : shown.tracks) lines.push_back({s, false, &track.written, track.line});
    }
    return lines;
}

// Puts the lines on the label until the side is full.
class LabelRows {
public:
    LabelRows(Label& label, LabelSpeller& speller) : label_(label), speller_(speller) {}

    // Puts one line on; false when it did not fit, and nothing more may go on.
    bool put(const FileLine& source);

private:
    Label& label_;
    LabelSpeller& speller_;
    std::int16_t row_ = 0;
};

bool LabelRows::put(const FileLine& source) {
    const std::int16_t side = source.side;
    std::vector<String>& trackLines = label_.trackLines[static_cast<std::size_t>(side)];
    if (source.title) {
        row_ = 0;
        trackLines.clear();
    }
    String line = speller_.spell(*source.text, source.line);

    // Times are read from whole lines: a wrapped time belongs to its track.
    if (row_ > kTitleRow && row_ < kRowsPerSide) trackLines.push_back(line);

    // Titles (row 0) are never wrapped.
    while (row_ > 0 && line.length() >= kWrapColumn) {
        if (row_ >= kRowsPerSide) return false;
        const std::int16_t wrap = findWrapPoint(line, kWrapColumn);
        if (wrap <= kNoUsableBreak) {
            // No space to break at: cut hard so that no row outgrows the
            // column and a long word cannot repeat itself down the side.
            label_.row(side, row_) = line.substr(0, kHardBreakWidth);
            ++row_;
            line = kContinuationIndent + String(line, kHardBreakWidth);
        } else {
            // The piece leaves out the space before the break word.
            label_.row(side, row_) = line.substr(0, static_cast<std::uint16_t>(wrap - 1));
            ++row_;
            line = kContinuationIndent + String(line, static_cast<std::uint16_t>(wrap));
        }
    }

    if (row_ >= kRowsPerSide) return false;
    label_.row(side, row_) = line;
    ++row_;
    // Only the last row of a source line counts for the row walks.
    if (row_ >= label_.rowCount) label_.rowCount = static_cast<std::int16_t>(row_ + 1);
    return true;
}

}  // namespace

std::int16_t findWrapPoint(const String& line, std::int16_t limit) {
    const String separator(kWordSeparator);
    std::int16_t pos = 0;
    std::int16_t last = -1;
    // Visits every word start in turn; when no further space is found pos
    // stays at last and the walk ends.
    while (pos < limit && pos > last) {
        last = pos;
        const String rest(line, static_cast<std::uint16_t>(pos));
        const std::int16_t offset = rest.find(separator);
        pos = static_cast<std::int16_t>(pos + offset + 1);
    }
    return last;
}

SideFileRead putOnLabel(const document::Tape& tape, std::int16_t side, const SideFileReading& read, Label& label,
                        Console& console, bool sayOverflow) {
    LabelSpeller speller;
    LabelRows rows(label, speller);
    SideFileRead result;
    label.trackLines[static_cast<std::size_t>(side)].clear();
    const std::vector<FileLine> lines = fileLines(tape, side, read);
    // The file line that did not fit; 0 while every one did.
    int overflow = 0;
    for (const FileLine& line : lines) {
        if (overflow > 0) {
            // Left off the label, but what it lacks is still told.
            speller.spelled(*line.text, line.line);
            continue;
        }
        if (rows.put(line)) continue;
        overflow = line.line;
        if (sayOverflow) consolePrintf(console, "Exceeded %d lines on one side. Excess lines ignored.\n", kRowsPerSide);
        result.linesLeftOut = read.lineCount - line.line + 1;
    }
    const auto beforeOverflow = [overflow](int line) { return overflow == 0 || line < overflow; };
    if (read.groupLine > 0 && tape.group) {
        const String group = speller.spell(*tape.group, read.groupLine);
        if (beforeOverflow(read.groupLine)) label.groupName = group;
    }
    if (read.end == SideFileEnd::switchedToSideB && beforeOverflow(read.switchLine)) {
        result.end = SideFileEnd::switchedToSideB;
    }
    result.unprintable = speller.unprintable();
    return result;
}
