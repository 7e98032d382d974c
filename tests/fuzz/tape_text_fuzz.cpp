// Fuzz target: reads the input as tape text, the form cassfold hands to its
// card drawing, and checks what any reading must give: a failure names its
// line; the tapes read have texts of one line each (no control character,
// no line break of any kind), times of at most a day, and they write and
// read back as the same tapes, as a card lists them.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tape/tape_text.h"

namespace {

constexpr int kMostSeconds = 24 * 60 * 60;
constexpr std::string_view kLineBreaks[] = {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};

void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "tape text reading broke a rule: %s\n", what);
    std::abort();
}

bool oneLine(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    for (const std::string_view mark : kLineBreaks) {
        if (text.find(mark) != std::string_view::npos) return false;
    }
    return true;
}

bool sameTapes(const std::vector<document::Tape>& a, const std::vector<document::Tape>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].group != b[i].group) return false;
        for (int side = 0; side < 2; ++side) {
            const document::TapeSide& x = a[i].sides[side];
            const document::TapeSide& y = b[i].sides[side];
            if (x.title != y.title || x.tracks.size() != y.tracks.size()) return false;
            for (std::size_t t = 0; t < x.tracks.size(); ++t) {
                if (x.tracks[t].text != y.tracks[t].text || x.tracks[t].seconds != y.tracks[t].seconds) return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const document::TapeTextReading reading = document::readTapeText(text);
    if (!reading.error.empty()) {
        expect(reading.error.starts_with("line "), "a failure that names no line");
        expect(reading.tapes.empty(), "tapes given with a failure");
        return 0;
    }
    for (const document::Tape& tape : reading.tapes) {
        expect(oneLine(tape.name) && (!tape.group || oneLine(*tape.group)), "a name of more than one line");
        for (const document::TapeSide& side : tape.sides) {
            expect(oneLine(side.title), "a title of more than one line");
            for (const document::TapeTrack& track : side.tracks) {
                expect(oneLine(track.text), "a track of more than one line");
                expect(!track.seconds || (*track.seconds >= 0 && *track.seconds <= kMostSeconds), "a time past a day");
            }
        }
    }
    const document::TapeTextReading again = document::readTapeText(document::writeTapeText(reading.tapes));
    expect(again.error.empty(), "written tapes that do not read");
    // The writer leaves out the blank untimed track lines after a side's
    // last other one, as a card lists a side (listedTape): those are the
    // tapes that must come back, every text and time of them.
    std::vector<document::Tape> listed;
    for (const document::Tape& tape : reading.tapes) listed.push_back(document::listedTape(tape));
    expect(sameTapes(listed, again.tapes), "tapes that do not read back as written");
    return 0;
}
