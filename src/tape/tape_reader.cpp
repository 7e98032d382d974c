#include "tape/tape_reader.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "tape/side_file_decoder.h"
#include "tape/side_file_directives.h"
#include "tape/track_time.h"
#include "tape/windows1252_reading.h"

namespace {

// Bytes taken from a side file per read.
constexpr std::size_t kBlockSize = 4096;
constexpr char kLineFeed = '\n';

// Whether byte continues a UTF-8 character rather than starting one.
bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// A copy of line with its ASCII letters lowered, for recognising directives.
std::string lowered(std::string_view line) {
    std::string copy(line);
    for (char& c : copy) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return copy;
}

// The decoded lines of one side file, one at a time. A line ends at a line
// feed or after kLongestSideFileLine characters; the text after the last
// line feed is one more line, empty when nothing follows it. A line is cut
// at a NUL character, which no text holds.
class LineReader {
public:
    LineReader(ByteSource& bytes, Charset charset) : bytes_(bytes), decoder_(charset) {}

    // The next line and where it stands; false at the end, leaving both as they were.
    bool next(std::string& text, int& line);
    // The lines given so far.
    int lines() const { return line_; }
    bool looksLikeWindows1252() const { return decoder_.looksLikeWindows1252(); }
    const std::string& readError() const { return readError_; }

private:
    // Decodes the next block into text_; false once the source has nothing more.
    bool refill();

    ByteSource& bytes_;
    SideFileDecoder decoder_;
    std::string text_;       // decoded text not yet given
    std::size_t next_ = 0;   // the first byte of text_ not yet given
    bool sourceEnded_ = false;
    bool ended_ = false;     // the last line has been given
    int line_ = 0;           // the file line of the line last given
    bool lineFed_ = true;    // the line last given ended in a line feed, so the next is a new file line
    std::string readError_;
    char block_[kBlockSize];
};

bool LineReader::refill() {
    text_.erase(0, next_);
    next_ = 0;
    while (!sourceEnded_) {
        const std::size_t before = text_.size();
        const ReadResult got = bytes_.read(block_, kBlockSize);
        if (!got || *got == 0) {
            if (!got) readError_ = got.error();
            sourceEnded_ = true;
            decoder_.finish(text_);
        } else {
            decoder_.decode(std::string_view(block_, *got), text_);
            // Nothing after a Control-Z is read.
            if (decoder_.ended()) sourceEnded_ = true;
        }
        if (text_.size() > before) return true;
    }
    return false;
}

bool LineReader::next(std::string& text, int& line) {
    if (ended_) return false;
    if (lineFed_) ++line_;
    std::string piece;
    std::size_t characters = 0;
    lineFed_ = false;
    for (;;) {
        if (next_ == text_.size() && !refill()) {
            // A full line at the very end is followed by an empty one, as a full line is anywhere.
            ended_ = characters < kLongestSideFileLine;
            break;
        }
        const char byte = text_[next_];
        // A full line ends before the next character, a line feed too.
        if (characters == kLongestSideFileLine && !continuesCharacter(byte)) break;
        if (byte == kLineFeed) {
            ++next_;
            lineFed_ = true;
            break;
        }
        if (!continuesCharacter(byte)) ++characters;
        piece += byte;
        ++next_;
    }
    if (const std::size_t nul = piece.find('\0'); nul != std::string::npos) piece.resize(nul);
    text = std::move(piece);
    line = line_;
    return true;
}

// Walks the lines of one file into the tape as the directives place them.
class SideFileWalk {
public:
    SideFileWalk(LineReader& lines, int side, document::Tape& tape) : lines_(lines), tape_(tape), side_(side) {}

    // Reads the whole file.
    SideFileReading walk();

private:
    // Takes line_ when it is a /cover or /link line, which may stand
    // anywhere, right after a group directive too; whether it was.
    bool takeLineDirective();
    // Puts line_ in the tape as the title or a track of the present side.
    void place();
    // Reads the time of every track of side by the half rule.
    void readTimes(int side);

    LineReader& lines_;
    document::Tape& tape_;
    int side_;
    bool atTitle_ = true;
    // The line in hand; it keeps its text when a read meets the end.
    std::string line_;
    int lineNumber_ = 0;
    SideFileReading reading_;
};

SideFileReading SideFileWalk::walk() {
    const int firstSide = side_;
    while (lines_.next(line_, lineNumber_)) {
        if (takeLineDirective()) continue;
        const std::string first = lowered(line_);
        // Both group forms are tested on the line first read, so "/group"
        // followed by a "/group NAME" line takes that line as the name.
        if (first == kGroupLine) {
            std::string name;
            int nameLine = 0;
            if (lines_.next(name, nameLine)) {
                tape_.group = std::move(name);
                reading_.groupLine = nameLine;
            }
            lines_.next(line_, lineNumber_);
        }
        if (first.starts_with(kGroupPrefix)) {
            tape_.group = line_.substr(kGroupPrefixLength);
            reading_.groupLine = lineNumber_;
            lines_.next(line_, lineNumber_);
        }
        if (takeLineDirective()) continue;
        if (side_ == kTapeSideA && lowered(line_) == kSideSwitch) {
            reading_.end = SideFileEnd::switchedToSideB;
            reading_.switchLine = lineNumber_;
            side_ = kTapeSideB;
            atTitle_ = true;
            lines_.next(line_, lineNumber_);
        }
        place();
    }
    for (int side = firstSide; side <= side_; ++side) readTimes(side);
    reading_.lineCount = lines_.lines();
    reading_.looksLikeWindows1252 = lines_.looksLikeWindows1252();
    reading_.readError = lines_.readError();
    return reading_;
}

bool SideFileWalk::takeLineDirective() {
    const std::string line = lowered(line_);
    const std::string_view cover = kCoverPrefix;
    const std::string_view link = kLinkPrefix;
    if (line.size() > cover.size() && line.starts_with(cover)) {
        tape_.cover = line_.substr(cover.size());
        reading_.coverSet = true;
        return true;
    }
    if (line.size() > link.size() && line.starts_with(link)) {
        tape_.link = line_.substr(link.size());
        return true;
    }
    return false;
}

void SideFileWalk::place() {
    document::TapeSide& side = tape_.sides[static_cast<std::size_t>(side_)];
    if (atTitle_) {
        // A side the file reaches is the file's alone.
        side = document::TapeSide{line_, lineNumber_, {}};
        atTitle_ = false;
        return;
    }
    side.tracks.push_back({{}, std::nullopt, line_, lineNumber_});
}

void SideFileWalk::readTimes(int side) {
    std::vector<document::TapeTrack>& tracks = tape_.sides[static_cast<std::size_t>(side)].tracks;
    std::vector<std::string_view> lines;
    lines.reserve(tracks.size());
    for (const document::TapeTrack& track : tracks) lines.push_back(track.written);
    const SideTimes times = readSideTimes(lines);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        tracks[i].text = std::string(times.tracks[i].name);
        if (times.tracks[i].time) tracks[i].seconds = times.tracks[i].time->seconds();
    }
}

}  // namespace

SideFileReading readSideFile(ByteSource& bytes, Charset charset, int side, document::Tape& tape) {
    LineReader lines(bytes, charset);
    return SideFileWalk(lines, side, tape).walk();
}

std::expected<SideFileReading, std::string> readNamedSideFile(const std::string& name, Charset charset, int side,
                                                              SideFileSource& files, document::Tape& tape) {
    OpenedSideFile opened = files.open(name);
    if (!opened) return std::unexpected("cannot open side file " + name + ": " + opened.error());
    SideFileReading reading = readSideFile(**opened, charset, side, tape);
    if (!reading.readError.empty()) return std::unexpected(name + ": read error: " + reading.readError);
    if (charset == Charset::automatic && reading.looksLikeWindows1252) {
        const int lastSide = reading.end == SideFileEnd::switchedToSideB ? kTapeSideB : side;
        const std::expected<void, std::string> reread =
            readAgainAsWindows1252(tape, side, lastSide, reading.groupLine != 0);
        if (!reread) return std::unexpected(name + ": " + reread.error());
        reading.readAsWindows1252 = true;
    }
    // A cover named relative to its side file is found beside it, wherever the program runs.
    if (reading.coverSet && !tape.cover->starts_with('/') && name != kStandardStreamName) {
        if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) {
            tape.cover = name.substr(0, slash + 1) + *tape.cover;
        }
    }
    return reading;
}

std::expected<document::Tape, std::string> readTape(std::span<const std::string> names, Charset charset,
                                                    SideFileSource& files, std::vector<std::string>& notes) {
    document::Tape tape;
    tape.name = names.empty() ? std::string() : names.front();
    int side = kTapeSideA;
    for (std::size_t i = 0; i < names.size() && side < kTapeSides; ++i) {
        const std::expected<SideFileReading, std::string> reading = readNamedSideFile(names[i], charset, side, files, tape);
        if (!reading) return std::unexpected(reading.error());
        if (reading->readAsWindows1252) notes.push_back(readAsWindows1252Note(names[i]));
        side = reading->end == SideFileEnd::switchedToSideB ? kTapeSides : side + 1;
    }
    return tape;
}
