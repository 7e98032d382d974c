#include "tape/tape_text.h"

#include <charconv>
#include <string>

namespace document {

namespace {

constexpr std::string_view kTapeRecord = "tape";
constexpr std::string_view kGroupRecord = "group";
constexpr std::string_view kCoverRecord = "cover";
constexpr std::string_view kLinkRecord = "link";
constexpr std::string_view kTitleRecord = "title";
constexpr std::string_view kTrackRecord = "track";
constexpr std::string_view kEndRecord = "end";
// What a track without a time has in place of its seconds.
constexpr std::string_view kNoTime = "-";
constexpr std::string_view kSideNames[] = {"A", "B"};
// The longest a track may be, for a sanity check on the number: a day.
constexpr int kMostSeconds = 24 * 60 * 60;

// The UTF-8 forms of the Unicode line breaks beyond the control
// characters: next line, line separator, paragraph separator.
constexpr std::string_view kUnicodeBreaks[] = {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};

// text with every control character and every Unicode line break as a
// space: a text is one line, and a drawing must never break it into many.
std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            line += ' ';
            continue;
        }
        bool lineBreak = false;
        for (const std::string_view mark : kUnicodeBreaks) {
            if (text.compare(i, mark.size(), mark) == 0) {
                line += ' ';
                i += mark.size() - 1;
                lineBreak = true;
                break;
            }
        }
        if (!lineBreak) line += static_cast<char>(c);
    }
    return line;
}

// Splits the first space-separated word off rest.
std::string_view word(std::string_view& rest) {
    const std::size_t space = rest.find(' ');
    const std::string_view first = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    return first;
}

// The side a record names, or -1.
int sideNamed(std::string_view name) {
    for (int side = 0; side < 2; ++side) {
        if (kSideNames[side] == name) return side;
    }
    return -1;
}

// Reads the lines of a tape text one at a time, keeping count for messages.
class Reader {
public:
    explicit Reader(std::string_view text) : rest_(text) {}

    TapeTextReading read();

private:
    // Takes the next line into line_; false at the end of the text.
    bool nextLine();
    // Fails the reading with why, on the present line.
    TapeTextReading fail(const std::string& why);
    // Reads one record of the open tape; empty when it is right.
    std::string record(Tape& tape, bool& ended);

    std::string_view rest_;
    std::string_view line_;
    int number_ = 0;
    TapeTextReading reading_;
};

bool Reader::nextLine() {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    line_ = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    ++number_;
    return true;
}

TapeTextReading Reader::fail(const std::string& why) {
    TapeTextReading failed;
    // An empty text is wrong on its first line.
    failed.error = "line " + std::to_string(number_ > 0 ? number_ : 1) + ": " + why;
    return failed;
}

std::string Reader::record(Tape& tape, bool& ended) {
    std::string_view rest = line_;
    const std::string_view kind = word(rest);
    if (kind == kEndRecord && rest.empty()) {
        ended = true;
        return {};
    }
    if (kind == kGroupRecord) {
        tape.group = oneLine(rest);
        return {};
    }
    if (kind == kCoverRecord) {
        tape.cover = oneLine(rest);
        return {};
    }
    if (kind == kLinkRecord) {
        tape.link = oneLine(rest);
        return {};
    }
    if (kind != kTitleRecord && kind != kTrackRecord) return "unknown record '" + std::string(kind) + "'";
    const std::string_view sideName = word(rest);
    const int side = sideNamed(sideName);
    if (side < 0) return "side '" + std::string(sideName) + "' is neither A nor B";
    if (kind == kTitleRecord) {
        tape.sides[side].title = oneLine(rest);
        return {};
    }
    const std::string_view time = word(rest);
    TapeTrack track;
    track.text = oneLine(rest);
    if (time != kNoTime) {
        int seconds = -1;
        const auto [end, status] = std::from_chars(time.data(), time.data() + time.size(), seconds);
        if (status != std::errc() || end != time.data() + time.size() || seconds < 0 || seconds > kMostSeconds) {
            return "the time '" + std::string(time) + "' is not a number of seconds or " + std::string(kNoTime);
        }
        track.seconds = seconds;
    }
    tape.sides[side].tracks.push_back(std::move(track));
    return {};
}

TapeTextReading Reader::read() {
    if (!nextLine() || line_ != kTapeTextHeader) {
        return fail("not a tape text: the first line is not '" + std::string(kTapeTextHeader) + "'");
    }
    while (nextLine()) {
        if (line_.empty()) continue;
        std::string_view rest = line_;
        if (word(rest) != kTapeRecord) return fail("a record outside a tape: '" + std::string(line_) + "'");
        Tape tape;
        tape.name = oneLine(rest);
        bool ended = false;
        while (!ended) {
            if (!nextLine()) return fail("the tape '" + tape.name + "' has no end");
            const std::string why = record(tape, ended);
            if (!why.empty()) return fail(why);
        }
        reading_.tapes.push_back(std::move(tape));
    }
    return std::move(reading_);
}

}  // namespace

std::string tapeTextTooLong() {
    return "tape text longer than " + std::to_string(kMostTapeText >> 20) + " MiB; draw the cards in several runs";
}

std::string writeTapeText(const std::vector<Tape>& tapes) {
    std::string text(kTapeTextHeader);
    text += '\n';
    for (const Tape& written : tapes) {
        // A card lists no empty lines after a side's last track.
        const Tape tape = listedTape(written);
        text += std::string(kTapeRecord) + ' ' + oneLine(tape.name) + '\n';
        if (tape.group) text += std::string(kGroupRecord) + ' ' + oneLine(*tape.group) + '\n';
        if (tape.cover) text += std::string(kCoverRecord) + ' ' + oneLine(*tape.cover) + '\n';
        if (tape.link) text += std::string(kLinkRecord) + ' ' + oneLine(*tape.link) + '\n';
        for (int side = 0; side < 2; ++side) {
            const TapeSide& shown = tape.sides[side];
            const std::string sideName(kSideNames[side]);
            text += std::string(kTitleRecord) + ' ' + sideName + ' ' + oneLine(shown.title) + '\n';
            for (const TapeTrack& track : shown.tracks) {
                const std::string time = track.seconds ? std::to_string(*track.seconds) : std::string(kNoTime);
                text += std::string(kTrackRecord) + ' ' + sideName + ' ' + time + ' ' + oneLine(track.text) + '\n';
            }
        }
        text += std::string(kEndRecord) + '\n';
    }
    return text;
}

TapeTextReading readTapeText(std::string_view text) { return Reader(text).read(); }

}  // namespace document
