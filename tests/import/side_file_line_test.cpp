// The side file's lines read back through cassfold's own readers, as the
// label reads them (PC437) and as the card does (UTF-8), whatever the names.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "import/side_file_line.h"
#include "import/side_file_text.h"
#include "label/tape_on_label.h"
#include "support/fakes.h"
#include "support/import_fakes.h"
#include "tape/tape_reader.h"
#include "tape/track_time.h"

namespace {

// What cassfold makes of a side file: the label's track lines and what their
// times add up to by the half rule, and the card's tracks.
struct ReadBack {
    std::vector<std::string> labelLines;
    std::optional<int> labelSeconds;
    std::vector<document::TapeTrack> cardTracks;
};

// Runs the text through the reader once, as side A, then takes two views of the result: the lines
// that putOnLabel leaves on the label, and the tape as listedTape gives it for the card. The title
// is in neither list, so a title and one track give one entry in each.
ReadBack readBack(const std::string& text) {
    ReadBack read;
    Label label;
    FakeConsole console;
    MemoryByteSource source(text);
    document::Tape tape;
    const SideFileReading reading = readSideFile(source, Charset::automatic, kTapeSideA, tape);
    putOnLabel(tape, kSideA, reading, label, console);
    std::vector<std::string_view> lines;
    for (const String& line : label.trackLines[kSideA]) {
        // The file's last line feed leaves the label an empty last line.
        if (isBlankLine(line.chars())) continue;
        read.labelLines.emplace_back(line.chars());
        // These views point into the label's own characters, so label has to stay alive and
        // unchanged until readSideTimes is through with them. The strings of the line above are
        // copies, which may leave the method.
        lines.emplace_back(line.chars(), line.length());
    }
    const SideTimes times = readSideTimes(lines);
    if (times.total.hasTimes()) read.labelSeconds = times.total.time.seconds();

    read.cardTracks = document::listedTape(tape).sides[0].tracks;
    return read;
}

// The name goes in as raw bytes, and line is what has to be written for it. An empty seconds
// stands for an unknown length.
struct TrackCase {
    const char* why;
    std::string name;
    std::optional<int> seconds;
    std::string line;
};

TEST(SideFileLines, TrackLinesReadBackWithTheirNameAndTimeBothWays) {
    const std::string fullwidthSlash = "\xEF\xBC\x8F";
    const std::string noBreakSpace = "\xC2\xA0";
    const std::string squareAm = "\xE3\x8F\x82";  // U+33C2, "a.m." in the label
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += squareAm;
    std::string cutWide;
    // At three bytes each, 57 of these make 171 bytes, well below the 253 that a plain name keeps,
    // so the cut cannot go by the written bytes alone.
    for (int i = 0; i < 57; ++i) cutWide += squareAm;
    // Names with NUL bytes need an explicit length, or std::string would stop at the first one.
    // The lengths 15 and 16 also take in the literal's closing NUL, which leaves no trace before
    // the time. Some literals are split after a hex escape because a digit or a letter up to F
    // behind it would be read as part of the escape.
    const TrackCase cases[] = {
        // What the fuzzer found: NUL and C1 in an EXTINF name, as raw bytes and as characters.
        {"NUL and a stray C1 byte", std::string("Alpha - !\0\0\0\x9f" "1", 15), 200, "Alpha - !   \xEF\xBF\xBD" "1 3:20"},
        {"NUL and the C1 character", std::string("Alpha - !\0\0\0\xC2\x9F" "1", 16), 200, "Alpha - !    1 3:20"},
        {"a length with two hour digits is no length", "Alpha", 79164, "Alpha"},
        {"the longest length", "Alpha", 35999, "Alpha 9:59:59"},
        {"tabs, DEL and a line separator", "Two\tTabs\x7F\xE2\x80\xA8" "End", 60, "Two Tabs  End 1:00"},
        {"a byte-order mark", "\xEF\xBB\xBFOpening", 60, "Opening 1:00"},
        {"a dash the reader takes for the separator", "Rock \xE2\x80\x93", 91, "Rock 1:31"},
        {"dashes only", "- -", 91, "Untitled 1:31"},
        {"a name the label spells as a dash", "\xE2\x80\x90", 91, "Untitled \xE2\x80\x90 1:31"},
        {"a name the label spells as nothing", "\xE2\x80\x8B", 91, "Untitled \xE2\x80\x8B 1:31"},
        {"wide spaces only", "\xE2\x80\x83\xE3\x80\x80", 91, "Untitled 1:31"},
        {"a directive with a time", "/group X", 5, " /group X 0:05"},
        {"a link directive with a time", "/link", 60, " /link 1:00"},
        {"a cover directive, untimed", "/Cover art.png", std::nullopt, " /Cover art.png"},
        {"a directive as the label reads it", fullwidthSlash + "sideb", std::nullopt, " " + fullwidthSlash + "sideb"},
        {"a time of its own, untimed", "Meet Me at 9:30", std::nullopt, "Meet Me at" + noBreakSpace + "9:30"},
        {"a dash and a time, untimed", "Live - [1:00]", std::nullopt, "Live -" + noBreakSpace + "[1:00]"},
        {"a time of its own, timed", "Meet Me at 9:30", 200, "Meet Me at 9:30 3:20"},
        {"a time without a name", "(1:00)", std::nullopt, "(1:00)"},
        {"a name too long for one line", std::string(300, 'x'), 60, std::string(248, 'x') + " 1:00"},
        {"a long name cut between characters", std::string(300, 'x') + "\xC3\xA9", std::nullopt, std::string(253, 'x')},
        {"a name the label spells out longer", wide, std::nullopt, cutWide},
    };
    SideFileLines lines;
    for (const TrackCase& c : cases) {
        const std::optional<Duration> length =
            c.seconds ? std::optional<Duration>(Duration::ofSeconds(*c.seconds)) : std::nullopt;
        const std::string line = lines.track(c.name, length);
        EXPECT_EQ(line, c.line) << c.why;

        // The title comes first so that the line under test is read as a track; as the first line
        // it would be the title itself.
        const ReadBack read = readBack("Title\n" + line + "\n");
        // Two entries would mean that the name broke the line, none that it was taken for a
        // directive. ASSERT ends the test here because the checks below index entry 0.
        ASSERT_EQ(read.labelLines.size(), 1u) << c.why;
        ASSERT_EQ(read.cardTracks.size(), 1u) << c.why;
        // 35999 seconds still fit as 9:59:59, while 79164 would be 21:59:24 and is left out of the
        // line.
        const bool timed = c.seconds && *c.seconds <= kLongestTrackSeconds;
        EXPECT_EQ(read.labelSeconds, timed ? c.seconds : std::nullopt) << c.why;
        EXPECT_EQ(read.cardTracks[0].seconds, timed ? c.seconds : std::nullopt) << c.why;
        // The time and the space before it are taken off the expected text: for "Alpha 9:59:59"
        // that is 7 + 1 characters, which leaves "Alpha".
        const std::size_t timeLength = timed ? formatDuration(*length).size() + 1 : 0;
        EXPECT_EQ(read.cardTracks[0].text, line.substr(0, line.size() - timeLength)) << c.why;
    }
}

TEST(SideFileLines, TitlesAndGroupsStayOneLineAndNoDirective) {
    SideFileLines lines;
    EXPECT_EQ(lines.title("Summer\tDrive\r\n"), "Summer Drive");
    EXPECT_EQ(lines.title("/sideb"), " /sideb");
    EXPECT_EQ(lines.title("/link Mi"), " /link Mi");
    EXPECT_EQ(lines.title("/COVER front.png"), " /COVER front.png");
    EXPECT_EQ(lines.title("\xEF\xBB\xBF" "Mix"), "Mix");
    EXPECT_EQ(lines.title(std::string(400, 'T')), std::string(253, 'T'));
    EXPECT_EQ(lines.group("The\nNight\x1aRollers"), "/group The Night Rollers");
    // The directive with its space takes 7 characters and the name 247, together 254, one more
    // than a title keeps.
    EXPECT_EQ(lines.group(std::string(400, 'G')), "/group " + std::string(247, 'G'));
    EXPECT_EQ(lines.cover("mix-cover.jpg"), "/cover mix-cover.jpg");
    EXPECT_EQ(lines.cover("odd\nname.png"), "/cover odd name.png");
}

TEST(SideFileLines, SideANamesTheCoverAfterTheGroup) {
    TapeContent tape{"Band", "tape-cover.png", {"Tape", {audioTrack("One", "Band", 60)}}, {"Tape - Side B", {}}};
    EXPECT_EQ(sideAText(tape), "Tape\n/group Band\n/cover tape-cover.png\nOne 1:00\n");
    EXPECT_EQ(sideBText(tape), "Tape - Side B\n");
    EXPECT_EQ(oneFileText(tape), "Tape\n/group Band\n/cover tape-cover.png\nOne 1:00\n/sideb\nTape - Side B\n");
    tape.group.clear();  // the track's artist then shows
    EXPECT_EQ(sideAText(tape), "Tape\n/cover tape-cover.png\nBand - One 1:00\n");
    tape.cover.clear();
    EXPECT_EQ(sideAText(tape), "Tape\nBand - One 1:00\n");
}

TEST(SideFileLines, AWholeSideReadsBackAsWritten) {
    // Names the fuzzer and the rules above are made of, on one side.
    SideContent side{"/group Mix\xC2\x85", {audioTrack(std::string("!\0\0\x9f" "1", 5), "Alpha", 200),
                                        audioTrack("Meet Me at 9:30", "Guest", 0),
                                        audioTrack("B -", "A -", 91), audioTrack(std::string(300, 'x'), "", 60),
                                        audioTrack("\xE2\x80\x8B", "", 61)}};
    // A length of 0 would be written as 0:00, so the seconds have to be emptied to make the track
    // untimed.
    side.tracks[1].seconds.reset();
    const std::string text = sideFileText(side, "Band\t");
    const ReadBack read = readBack(text);
    // Every track is on a line of its own.
    EXPECT_EQ(read.cardTracks.size(), side.tracks.size());
    EXPECT_EQ(read.labelLines.size(), side.tracks.size());
    // The untimed track adds nothing, which gives 412. Had the 9:30 in its name been read as a
    // time, the sum would be 570 higher.
    EXPECT_EQ(read.labelSeconds, 200 + 91 + 60 + 61);
    const std::vector<std::optional<int>> seconds = {200, std::nullopt, 91, 60, 61};
    for (std::size_t i = 0; i < seconds.size(); ++i) EXPECT_EQ(read.cardTracks[i].seconds, seconds[i]) << i;
    // Artist "A -" and title "B -" join to "A - - B -", and the dash at the end is dropped because
    // the reader would take it for the separator before the time.
    EXPECT_EQ(read.cardTracks[2].text, "A - - B");
    EXPECT_EQ(text.substr(0, text.find('\n')), " /group Mix");
}

}  // namespace
