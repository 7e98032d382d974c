/*
 * Checks how a playing time is read off the end of a track line and how the times of a side add
 * up. The table for parseTrackTime fixes which line endings count as a time and what is left as
 * the name; isBlankLine and isDirectiveLine are then checked on lines that are no tracks. The side
 * tests pass whole lists to readSideTimes through sideOf and compare the total, the two track
 * counts and the entry of each line. The views and the strings behind them belong to the calling
 * test, so they must stay alive while a result is read.
 */
#include "tape/track_time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Has to be negative, because 0 is a real result: "Silence 0:00" is a time of zero seconds.
constexpr int kNoTime = -1;

struct TimeCase {
    std::string line;
    std::string name;  // unused when seconds is kNoTime
    int seconds;
};

TEST(TrackTime, ReadsTheTimeALineEndsInAndTheNameBeforeIt) {
    // The seconds are worked out by hand: 99:59 is 99 * 60 + 59 = 5999, and 1:02:03 is 3600 + 2 *
    // 60 + 3 = 3723. Minutes may pass 59 only when no hours field stands before them, which is why
    // 99:59 is a time and 1:60:00 is not. A dash is dropped from the name only with a blank on
    // both sides, so "Coastline- 3:45" keeps its dash and "Coastline -4:42" has no time at all.
    const TimeCase cases[] = {
        // The three clock forms, at their edges.
        {"Coastline 4:42", "Coastline", 282},
        {"Silence 0:00", "Silence", 0},
        {"Long Mix 99:59", "Long Mix", 5999},
        {"Long Mix 10:00", "Long Mix", 600},
        {"Suite 1:00:00", "Suite", 3600},
        {"Suite 1:02:03", "Suite", 3723},
        {"Suite 9:59:59", "Suite", 35999},
        // Separators: blanks, a tab, a dash between blanks, the en dash in UTF-8.
        {"Coastline\t4:42", "Coastline", 282},
        {"Coastline   4:42", "Coastline", 282},
        {"Coastline - 3:45", "Coastline", 225},
        {"Coastline\t-\t3:45", "Coastline", 225},
        {"Coastline \xE2\x80\x93 3:45", "Coastline", 225},
        {"Coastline- 3:45", "Coastline-", 225},
        // Parentheses and brackets, with or without a dash before them.
        {"Coastline (4:42)", "Coastline", 282},
        {"Coastline [4:42]", "Coastline", 282},
        {"Coastline - (4:42)", "Coastline", 282},
        // Leading numbering and numbers inside stay in the name.
        {"1. Coastline 4:42", "1. Coastline", 282},
        {"A1 Coastline 4:42", "A1 Coastline", 282},
        {"01 - Coastline - 4:42", "01 - Coastline", 282},
        {"Meet Me at 9:30 3:12", "Meet Me at 9:30", 192},
        {"  Indented 4:42", "  Indented", 282},
        // What follows the time at the line's end: blanks, CR, CRLF.
        {"Coastline 4:42  ", "Coastline", 282},
        {"Coastline 4:42\r", "Coastline", 282},
        {"Coastline 4:42\r\n", "Coastline", 282},
        {"Coastline (4:42) \r", "Coastline", 282},
        // Not a time: a seconds or minutes field out of range or of the wrong width.
        {"Bad 3:7", "", kNoTime},
        {"Bad 3:60", "", kNoTime},
        {"Bad 12:345", "", kNoTime},
        {"Bad 123:45", "", kNoTime},
        {"Bad 1:60:00", "", kNoTime},
        {"Bad 1:00:60", "", kNoTime},
        {"Bad 1:2:03", "", kNoTime},
        {"Bad 10:00:00", "", kNoTime},
        {"Bad 1:00:00:00", "", kNoTime},
        {"Bad :45", "", kNoTime},
        {"Bad 3:", "", kNoTime},
        {"Bad 3::45", "", kNoTime},
        {"Bad 345", "", kNoTime},
        // Not a time: nothing before it, no separator, a dash without blanks.
        {"4:42", "", kNoTime},
        {"   4:42", "", kNoTime},
        {"- 4:42", "", kNoTime},
        {"(4:42)", "", kNoTime},
        {"Coastline4:42", "", kNoTime},
        {"Mix x12:34", "", kNoTime},
        {"Coastline -4:42", "", kNoTime},
        {"Coastline(4:42)", "", kNoTime},
        // Not a time: brackets that do not match, or blanks inside them.
        {"Coastline (4:42]", "", kNoTime},
        {"Coastline 4:42)", "", kNoTime},
        {"Coastline ( 4:42 )", "", kNoTime},
        // Not a time: it stands inside the line.
        {"Meet Me at 9:30 tonight", "", kNoTime},
        {"Coastline 4:42 (live)", "", kNoTime},
        {"", "", kNoTime},
        {"\r", "", kNoTime},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE('"' + c.line + '"');
        const std::optional<TrackTime> parsed = parseTrackTime(c.line);
        // A rejected line ends its round here, since the checks below read through the optional.
        // The message tests parsed again for the same reason: it is built when the expectation
        // fails, and shows the name that was wrongly split off.
        if (c.seconds == kNoTime) {
            EXPECT_FALSE(parsed) << "read as " << (parsed ? std::string(parsed->name) : "");
            continue;
        }
        // An assertion, not an expectation, because the next two lines dereference the optional.
        // It leaves the whole test, so cases further down the table do not run after such a
        // failure.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->name, c.name);
        EXPECT_EQ(parsed->time.seconds(), c.seconds);
    }
}

TEST(TrackTime, BlankAndDirectiveLines) {
    for (const char* blank : {"", " ", "\t \t", "\r", "  \r\n"}) EXPECT_TRUE(isBlankLine(blank)) << '"' << blank << '"';
    EXPECT_FALSE(isBlankLine(" x "));

    // The word counts in any letter case and with trailing blanks or a CR. "/group" is a directive
    // with or without a name after it, while "/link" needs at least a blank behind the word:
    // "/link \r" passes here and a bare "/link" is among the tracks below.
    for (const char* directive : {"/group", "/GROUP", "/group The Band 4:42", "/Group  x", "/sideb", "/SideB", "/sideb \r",
                                  "/group ", "/cover a.png", "/COVER x", "/link https://example.org/mix", "/Link  ",
                                  "/link \r"}) {
        EXPECT_TRUE(isDirectiveLine(directive)) << '"' << directive << '"';
    }
    // A longer word that merely starts like a directive is a track, as "/groupie" and "/sidebar"
    // show, and so is a line where the directive is not at the very start.
    for (const char* track : {"/groupie 4:42", "/side b", "x /sideb", "/sidebar", "group", "/cover", "/link", "/covers x",
                              "/linked 3:00", "x /link y"}) {
        EXPECT_FALSE(isDirectiveLine(track)) << '"' << track << '"';
    }
}

// readSideTimes over lines kept as strings, which must outlive the result.
SideTimes sideOf(const std::vector<std::string>& lines, std::vector<std::string_view>& views) {
    // The views point into lines and copy no text. Assigning also drops the views of an earlier
    // call, so one vector can serve several sides, as long as the earlier result is no longer
    // read.
    views.assign(lines.begin(), lines.end());
    return readSideTimes(views);
}

struct SideCase {
    const char* what;
    std::vector<std::string> lines;
    int seconds;  // the total
    int timedTracks;
    int untimedTracks;
};

TEST(SideTimes, TimesCountWhenAtLeastHalfTheTracksHaveOne) {
    // Only tracks enter the comparison with one half. Two timed tracks of four are enough, giving
    // 282 + 60 = 342 seconds as a lower bound; one of three is not, so the total is 0 and all
    // three count as untimed, even the line ending in 9:30. Blank lines and directives are in
    // neither count, so "/group The 9:30 Band" cannot tip the balance.
    const SideCase cases[] = {
        {"every track timed", {"One 4:42", "Two - 3:45", "Three (10:00)"}, 282 + 225 + 600, 3, 0},
        {"half timed: a lower bound", {"One 4:42", "Two", "Three 1:00", "Four"}, 282 + 60, 2, 2},
        {"less than half: titles", {"Meet Me at 9:30", "Coastline", "Harbour"}, 0, 0, 3},
        {"one of two is half", {"Meet Me at 9:30", "Coastline"}, 570, 1, 1},
        {"blank lines are no tracks", {"One 1:00", "", "Two", "   ", "\r"}, 60, 1, 1},
        {"directives are no tracks", {"/group", "One 1:00", "/SideB", "/group The 9:30 Band", "Two"}, 60, 1, 1},
        {"no lines at all", {}, 0, 0, 0},
        {"only blank lines", {"", ""}, 0, 0, 0},
        {"CRLF lines", {"One 4:42\r", "Two 3:45\r", "\r"}, 507, 2, 0},
        {"over an hour", {"Side Long 1:02:03", "Coda 59:59", "Outro 0:01"}, 3723 + 3599 + 1, 3, 0},
        {"zero-length tracks count as timed", {"Gap 0:00", "Gap 0:00", "Song"}, 0, 2, 1},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string_view> views;
        const SideTimes side = sideOf(c.lines, views);
        EXPECT_EQ(side.total.time.seconds(), c.seconds);
        EXPECT_EQ(side.total.timedTracks, c.timedTracks);
        EXPECT_EQ(side.total.untimedTracks, c.untimedTracks);
        // Each line has an entry, blank lines and directives included, so an index into tracks is
        // also an index into the lines.
        EXPECT_EQ(side.tracks.size(), c.lines.size());
    }
}

TEST(SideTimes, TracksKeepTheirNamesAndTimesInOrder) {
    std::vector<std::string_view> views;
    // One of the two tracks has a time, exactly half, so the times count. The list is a named
    // variable because a temporary passed straight to sideOf would be gone before the names are
    // compared.
    const std::vector<std::string> timedLines = {"01 - Coastline - 4:42", "", "Harbour\r", "/group X"};
    const SideTimes timed = sideOf(timedLines, views);
    // Stops the test before the indexing below could run past the end of a shorter vector.
    ASSERT_EQ(timed.tracks.size(), 4u);
    EXPECT_EQ(timed.tracks[0].name, "01 - Coastline");
    EXPECT_EQ(timed.tracks[0].time, Duration::ofSeconds(282));
    EXPECT_EQ(timed.tracks[1].name, "");
    EXPECT_FALSE(timed.tracks[1].time);
    EXPECT_EQ(timed.tracks[2].name, "Harbour");
    EXPECT_FALSE(timed.tracks[2].time);
    EXPECT_FALSE(timed.tracks[3].time);

    // On a side read without times a line that ends in one keeps it in its name.
    const std::vector<std::string> untimedLines = {"Meet Me at 9:30", "Coastline", "Harbour"};
    // Reuses views, which is fine here because timed is not read again. One line of three ends in
    // a time, less than half.
    const SideTimes untimed = sideOf(untimedLines, views);
    EXPECT_EQ(untimed.tracks[0].name, "Meet Me at 9:30");
    EXPECT_FALSE(untimed.tracks[0].time);
    EXPECT_FALSE(untimed.total.hasTimes());
}

TEST(SideTimes, ThirtyNineTracksAddUpToTheSecond) {
    // 39 tracks of 1:01 to 1:39: 39 minutes and 1 + 2 + ... + 39 = 780 seconds.
    std::vector<std::string> lines;
    // The zero keeps the seconds two digits wide: track 7 becomes "Track 7 1:07", whereas "1:7"
    // would not be read as a time.
    for (int k = 1; k <= 39; ++k) lines.push_back("Track " + std::to_string(k) + " 1:" + (k < 10 ? "0" : "") + std::to_string(k));
    std::vector<std::string_view> views;
    const SideTimes side = sideOf(lines, views);
    // 2340 + 780 = 3120 seconds, which is 52 * 60, hence "52:00" with nothing left over. No track
    // lacks a time, so the total is not a lower bound.
    EXPECT_EQ(side.total.time.seconds(), 39 * 60 + 780);
    EXPECT_EQ(formatDuration(side.total.time), "52:00");
    EXPECT_FALSE(side.total.isLowerBound());
}

}  // namespace
