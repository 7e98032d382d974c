// A side's track list and total on the card, with real fonts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card/track_list.h"

namespace {

// A total is shown once at least one time is known. 282 + 215 = 497 seconds gives 8:17, and 3599 +
// 2 = 3601 moves to hours as 1:00:01. Untimed tracks turn the sum into a lower bound, marked with
// ≥, but titles that are empty or only spaces are not counted among them.
TEST(CardTotalTest, SumsTheTimesAndCountsTheUntimedTracks) {
    struct Case {
        const char* name;
        std::vector<document::TapeTrack> tracks;
        bool shown;
        std::string label;
        std::string time;
    };
    const std::vector<Case> cases = {
        {"no tracks", {}, false, "Total", "0:00"},
        {"no times", {{"a", {}}, {"b", {}}}, false, "Total", "0:00"},
        {"all timed", {{"a", 282}, {"b", 215}}, true, "Total", "8:17"},
        {"over an hour", {{"a", 3599}, {"b", 2}}, true, "Total", "1:00:01"},
        {"some untimed", {{"a", 282}, {"b", {}}, {"c", {}}}, true, "Total (2 untimed)", "\u2265 4:42"},
        {"blank lines are no tracks", {{"a", 282}, {"", {}}, {"   ", {}}}, true, "Total", "4:42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document::TapeSide side;
        side.tracks = c.tracks;
        const card::CardTotal total = card::totalOf(side);
        EXPECT_EQ(total.shown, c.shown);
        // Label and time are compared only for a total that is shown.
        if (!c.shown) continue;
        EXPECT_EQ(total.label, c.label);
        EXPECT_EQ(total.time, c.time);
    }
}

class TrackListTest : public ::testing::Test {
protected:
    // Must stay declared before type, which is built from it: members are initialised in the order
    // of declaration.
    card::CardTypesetter setter{"DejaVu Sans"};
    card::TypesetMemo type{setter};
    card::Area column{10, 20, 90, 200};
};

TEST_F(TrackListTest, TimesStandFlushRightAndTheTotalBelowTheTracks) {
    document::TapeSide side;
    side.tracks = {{"1. Coastline", 282}, {"2. Untimed", {}}, {"3. Harbour Lights", 1250}};
    // The list starts at the 30 passed here, not at the column's own top.
    const card::TrackList list = card::setTracks(type, side, 8.0, column, 30);
    // Two times, the tracks' one text, then the total's label and time.
    ASSERT_EQ(list.texts.size(), 5u);
    const card::PlacedText& tracks = list.texts[2];
    EXPECT_DOUBLE_EQ(tracks.x, column.left);
    EXPECT_DOUBLE_EQ(tracks.y, 30);
    // The untimed second track adds no text, so index 1 is the time of the third track and index 4
    // is the total's.
    for (const std::size_t time : {0u, 1u, 4u}) {
        SCOPED_TRACE(time);
        EXPECT_NEAR(list.texts[time].x + list.texts[time].box.width, column.right(), 1e-9);
    }
    EXPECT_LT(list.texts[0].y, list.texts[1].y) << "each time on its own track's line";
    const card::PlacedText& label = list.texts[3];
    EXPECT_DOUBLE_EQ(label.x, column.left);
    EXPECT_GT(label.y, tracks.y + tracks.box.height);
    // The list ends at the lower edge of the taller of the total's two texts.
    EXPECT_NEAR(list.bottom, label.y + std::max(label.box.height, list.texts[4].box.height), 1e-9);
}

TEST_F(TrackListTest, WithoutTimesTheTracksTakeTheWholeColumn) {
    document::TapeSide side;
    side.tracks = {{"a track title long enough to wrap in a narrow column of the card", {}}};
    const card::TrackList list = card::setTracks(type, side, 8.0, column, 30);
    // No times means no total either, so the tracks' text is all there is, and bottom is its lower
    // edge with no gap added.
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_LE(list.texts[0].box.width, column.width + 1e-9);
    EXPECT_GT(list.texts[0].box.lines, 1);
    EXPECT_NEAR(list.bottom, 30 + list.texts[0].box.height, 1e-9);

    // An empty side takes no height: bottom stays at the starting 30.
    const card::TrackList empty = card::setTracks(type, document::TapeSide{}, 8.0, column, 30);
    EXPECT_TRUE(empty.texts.empty());
    EXPECT_DOUBLE_EQ(empty.bottom, 30);
}

// Tracks that do not fit a column run on to the next at the start of a
// track, each with its time on its own line there; the total follows the
// last track, and the list fits when it ends inside the last column used.
TEST_F(TrackListTest, TracksRunOnToTheNextColumnAtATracksStart) {
    document::TapeSide side;
    for (int i = 0; i < 30; ++i) side.tracks.push_back({"Song " + std::to_string(i), 180});
    const card::Area first{10, 20, 90, 60};
    const card::Area second{10, 200, 90, 300};
    const card::Area columns[] = {first, second};
    const card::TrackList list = card::flowTracks(type, side, 8.0, columns, 30);
    EXPECT_EQ(list.columnsUsed, 2);
    EXPECT_LE(list.over, 0);
    std::vector<const card::PlacedText*> texts;  // the tracks' texts, one a column
    int timesInFirst = 0, timesInSecond = 0;
    for (const card::PlacedText& text : list.texts) {
        const std::string shown = pango_layout_get_text(text.box.layout.get());
        if (shown.starts_with("Song")) texts.push_back(&text);
        if (shown == "3:00") ++(text.y < second.top ? timesInFirst : timesInSecond);
        EXPECT_LE(text.y + text.box.height, (text.y < second.top ? first : second).bottom() + 1e-6) << shown;
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_DOUBLE_EQ(texts[0]->y, 30);
    EXPECT_DOUBLE_EQ(texts[1]->y, second.top);
    const std::string head = pango_layout_get_text(texts[0]->box.layout.get());
    const std::string rest = pango_layout_get_text(texts[1]->box.layout.get());
    // Every track once, in order, split between two tracks.
    EXPECT_TRUE(rest.starts_with("Song " + std::to_string(timesInFirst) + "\n")) << rest;
    EXPECT_EQ(timesInFirst + timesInSecond, 30);
    EXPECT_GT(timesInFirst, 0);
    EXPECT_TRUE(rest.ends_with("Song 29"));

    // Without room in the last column either, the list says by how much it is over.
    const card::Area small[] = {first, {10, 200, 90, 40}};
    const card::TrackList over = card::flowTracks(type, side, 8.0, small, 30);
    EXPECT_GT(over.over, 0);
    EXPECT_EQ(over.columnsUsed, 2);
}

}  // namespace
