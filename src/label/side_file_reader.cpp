#include "label/side_file_reader.h"

#include <istream>


namespace {

// Put in front of every continuation of a wrapped line.
constexpr const char* kContinuationIndent = "  ";
// The only character that separates words.
constexpr const char* kWordSeparator = " ";
// A break at or below this position cannot shorten the line: the piece would
// be empty or the whole line, and the continuation no shorter than the line.
constexpr std::int16_t kNoUsableBreak = 2;
// Says that the side is full, and counts the lines left out: the one that
// did not fit on, and every line after it.
SideFileRead stopAtRowLimit(std::istream& stream, SideFileEnd end, Console& console) {
    consolePrintf(console, "Exceeded %d lines on one side. Excess lines ignored.\n", kRowsPerSide);
    int leftOut = 1;
    String rest;
    while (rest.readLine(stream) != String::kEndOfInput) ++leftOut;
    return {end, leftOut};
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

SideFileRead parseSideFile(std::istream& stream, std::int16_t side, LabelSheet& sheet, Console& console) {
    SideFileWalk walk(stream, side, sheet.groupName);
    std::int16_t row = 0;
    sheet.trackLines[static_cast<std::size_t>(side)].clear();
    SideLine source;
    while (walk.next(source)) {
        const std::int16_t currentSide = source.side;
        if (source.title) {
            row = 0;
            // A "/sideb" switch starts side B's lines afresh.
            sheet.trackLines[static_cast<std::size_t>(currentSide)].clear();
        }
        String& line = source.text;

        // Times are read from whole lines: a wrapped time belongs to its track.
        if (row > kTitleRow && row < kRowsPerSide) sheet.trackLines[static_cast<std::size_t>(currentSide)].push_back(line);

        // Titles (row 0) are never wrapped.
        while (row > 0 && line.length() >= kWrapColumn) {
            if (row >= kRowsPerSide) return stopAtRowLimit(stream, walk.end(), console);
            const std::int16_t wrap = findWrapPoint(line, kWrapColumn);
            if (wrap <= kNoUsableBreak) {
                // No space to break at: cut hard so that no row outgrows the
                // column and a long word cannot repeat itself down the side.
                sheet.row(currentSide, row) = line.substr(0, kHardBreakWidth);
                ++row;
                line = kContinuationIndent + String(line, kHardBreakWidth);
            } else {
                // The piece leaves out the space before the break word.
                sheet.row(currentSide, row) = line.substr(0, static_cast<std::uint16_t>(wrap - 1));
                ++row;
                line = kContinuationIndent + String(line, static_cast<std::uint16_t>(wrap));
            }
        }

        if (row >= kRowsPerSide) return stopAtRowLimit(stream, walk.end(), console);
        sheet.row(currentSide, row) = line;
        ++row;
        // Only the last row of a source line counts for the row walks.
        if (row >= sheet.rowCount) sheet.rowCount = static_cast<std::int16_t>(row + 1);
    }
    return {walk.end(), 0};
}
