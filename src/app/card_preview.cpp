#include "app/card_preview.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "label/preview.h"
#include "label/tape_fit.h"
#include "tape/duration.h"
#include "tape/track_time.h"
#include "text/utf8.h"

namespace {

constexpr const char* kSideNames[] = {"Side A", "Side B"};
constexpr const char* kTotalLabel = "Total";
constexpr const char* kLowerBound = "at least ";
// The narrowest a preview's line of text and time is, so short lists still read as columns.
constexpr std::size_t kLeastLineWidth = 40;
constexpr CodePoint kFirstNonAscii = 0x80;

// text as the console may show it: UTF-8 on a UTF-8 console, '?' for each
// character beyond ASCII elsewhere; never a byte that steers a terminal.
std::string shown(std::string_view text, bool utf8) {
    if (utf8 || isAscii(text)) return shownOnTerminal(text);
    std::string ascii;
    while (!text.empty()) {
        const Utf8Character first = firstUtf8Character(text);
        const std::size_t length = std::max<std::size_t>(first.length, 1);
        ascii += first.length == 1 ? text.front() : '?';
        text.remove_prefix(length);
    }
    return shownOnTerminal(ascii);
}

// Whether c takes two columns on a terminal: the wide East Asian characters.
bool isWide(CodePoint c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Whether c takes no column of its own: a combining mark or a zero-width character.
bool isZeroWidth(CodePoint c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F);
}

// How many terminal columns shown text takes.
std::size_t columns(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        const Utf8Character first = firstUtf8Character(text);
        const std::size_t length = std::max<std::size_t>(first.length, 1);
        const CodePoint c = first.length == 0 ? kFirstNonAscii : first.character;
        count += isZeroWidth(c) ? 0 : isWide(c) ? 2 : 1;
        text.remove_prefix(length);
    }
    return count;
}

// One line of a side's list: its text and its time, either of them empty.
struct ListLine {
    std::string text;
    std::string time;
};

// The lines of side as the card lists them: each track, then the total when the side has times.
std::vector<ListLine> listLines(const document::TapeSide& side, bool utf8) {
    std::vector<ListLine> lines;
    SideTotal total;
    for (const document::TapeTrack& track : side.tracks) {
        ListLine line{shown(track.text, utf8), {}};
        if (track.seconds) {
            line.time = formatDuration(Duration::ofSeconds(*track.seconds));
            total.time += Duration::ofSeconds(*track.seconds);
            ++total.timedTracks;
        } else if (track.text.find_first_not_of(' ') != std::string::npos) {
            ++total.untimedTracks;
        }
        lines.push_back(std::move(line));
    }
    if (total.hasTimes()) {
        lines.push_back({kTotalLabel, (total.isLowerBound() ? kLowerBound : "") + formatDuration(total.time)});
    }
    return lines;
}

// The side's totals, read from the whole track lines as the label's are.
SideTotals totalsOf(const document::Tape& tape) {
    SideTotals totals;
    for (std::size_t side = 0; side < tape.sides.size(); ++side) {
        std::vector<std::string_view> lines;
        for (const document::TapeTrack& track : tape.sides[side].tracks) lines.emplace_back(track.written);
        totals[side] = readSideTimes(lines).total;
    }
    return totals;
}

}  // namespace

void writeCardPreview(const document::Tape& original, Console& console, std::string_view fitLine) {
    const document::Tape tape = document::listedTape(original);
    const bool utf8 = console.usesUtf8();
    std::ostream& out = console.out();
    if (tape.group) out << kPreviewGroupLabel << shown(*tape.group, utf8) << "\n";
    out << kPreviewSideATitleLabel << shown(tape.sides[0].title, utf8) << "\n";
    out << kPreviewSideBTitleLabel << shown(tape.sides[1].title, utf8) << "\n";
    std::array<std::vector<ListLine>, 2> sides;
    std::size_t width = kLeastLineWidth;
    for (std::size_t side = 0; side < sides.size(); ++side) {
        sides[side] = listLines(tape.sides[side], utf8);
        for (const ListLine& line : sides[side]) {
            width = std::max(width, columns(line.text) + (line.time.empty() ? 0 : 1 + line.time.size()));
        }
    }
    for (std::size_t side = 0; side < sides.size(); ++side) {
        out << "\n" << kSideNames[side] << "\n";
        for (const ListLine& line : sides[side]) {
            out << line.text;
            if (!line.time.empty()) out << std::string(width - columns(line.text) - line.time.size(), ' ') << line.time;
            out << "\n";
        }
    }
    if (!fitLine.empty()) out << "\n" << fitLine;
}

TapeCheck checkCardTape(const document::Tape& tape, const std::optional<TapeLength>& length) {
    TapeCheck check;
    if (!length) return check;
    const SideTotals totals = totalsOf(tape);
    for (int side = 0; side < static_cast<int>(totals.size()); ++side) {
        const std::string warning = overrunWarning(side, totals[static_cast<std::size_t>(side)], *length);
        if (!warning.empty()) check.warnings.push_back(warning);
    }
    check.fitLine = tapeFitLine(totals, *length);
    return check;
}
