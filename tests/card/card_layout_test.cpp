// The card's layout with real fonts. This program keeps cairo's and
// fontconfig's caches to the end, as cassfold-render does for cards:
// Pango's font threads may still use them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "card/card_layout.h"

namespace {

// The style lookup is dereferenced unchecked, so "jcard" must be a name that cardStyleNamed knows.
document::CardShape jcard() { return {document::kCardWidth, document::cardStyleNamed("jcard")->panels}; }

// Tests below rely on these numbers. Side A adds up to 282 + 215 + 1250 = 1747 seconds, or 29:07.
// Side B has 301 known seconds, or 5:01, one untimed track and one blank line, which does not
// count as a track.
document::Tape sampleTape() {
    document::Tape tape;
    tape.name = "sample";
    tape.group = "The Night Rollers";
    tape.sides[0].title = "Summer Drive Mix 1987";
    tape.sides[0].tracks = {{"1. Coastline", 282}, {"2. Neon Highway", 215}, {"3. Harbour Lights", 1250}};
    tape.sides[1].title = "Late Night Side";
    tape.sides[1].tracks = {{"1. Moonlight Exit", 301}, {"2. Untimed", {}}, {"", {}}};
    return tape;
}

// The panel that holds the whole of text, its margins kept (the trim's at
// the card's edges, a fold's at the folds); -1 when none does.
int panelHolding(const card::PlacedText& text, const document::CardShape& card) {
    const double trim = card::kTrimMargin - 1e-6;
    const double fold = card::kFoldMargin - 1e-6;
    if (text.x < trim || text.x + text.box.width > card.width - trim) return -1;
    for (int panel = 0; panel < card.panelCount(); ++panel) {
        const double top = card.panelTop(panel);
        const double bottom = top + card.panelHeight(panel);
        const double above = top <= 0 ? trim : fold;
        const double below = bottom >= card.height() ? trim : fold;
        if (text.y >= top + above && text.y + text.box.height <= bottom - below) return static_cast<int>(panel);
    }
    return -1;
}

class CardLayoutTest : public ::testing::Test {
protected:
    card::CardTypesetter type{"DejaVu Sans"};
};

TEST_F(CardLayoutTest, EveryTextInsideAPanelAtItsSize) {
    const card::CardFit fit = card::layOutCard(sampleTape(), jcard(), type);
    ASSERT_TRUE(fit.layout) << fit.error;
    // The streamed front() is evaluated only when the expectation fails, which is when the list
    // has an entry, so it never runs on an empty one.
    EXPECT_TRUE(fit.layout->shrunk.empty()) << fit.layout->shrunk.front();
    EXPECT_FALSE(fit.layout->spineShortened);
    EXPECT_EQ(fit.layout->missingGlyphs, 0);
    int perPanel[3] = {};
    for (const card::PlacedText& text : fit.layout->texts) {
        const int panel = panelHolding(text, jcard());
        // This has to be an ASSERT: with -1 the next line would index before the start of
        // perPanel.
        ASSERT_NE(panel, -1) << pango_layout_get_text(text.box.layout.get());
        ++perPanel[panel];
    }
    EXPECT_GT(perPanel[0], 0);
    EXPECT_EQ(perPanel[1], 1);  // the spine's one line
    EXPECT_GT(perPanel[2], 0);
}

TEST_F(CardLayoutTest, TimesAndTotalsFlushRightInTheirColumn) {
    const card::CardFit fit = card::layOutCard(sampleTape(), jcard(), type);
    ASSERT_TRUE(fit.layout) << fit.error;
    std::vector<double> leftColumn;
    std::vector<std::string> texts;
    for (const card::PlacedText& text : fit.layout->texts) {
        const std::string shown = pango_layout_get_text(text.box.layout.get());
        texts.push_back(shown);
        // A time has a colon and no space. "4:42" passes, while "Total 29:07" and "≥ 5:01" are
        // kept out by their space.
        const bool time = !shown.empty() && shown.find(':') != std::string::npos && shown.find(' ') == std::string::npos;
        // Limits the check to the front panel's left half, where side A stands; its times are
        // 4:42, 3:35, 20:50 and the total 29:07.
        if (time && panelHolding(text, jcard()) == 0 && text.x < document::kCardWidth / 2) {
            leftColumn.push_back(text.x + text.box.width);
        }
    }
    ASSERT_EQ(leftColumn.size(), 4u);  // three tracks and the total
    for (const double right : leftColumn) EXPECT_NEAR(right, leftColumn.front(), 0.01);
    // Side B has a track without a time: its total is a lower bound.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Total (1 untimed)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "\u2265 5:01"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Total 29:07"), texts.end());  // the back flap
}

// The spine joins the group and a title with a middle dot. Side A's title comes first and side B's
// is used only when A's is empty; without a group or without titles the dot goes too.
TEST_F(CardLayoutTest, SpineLine) {
    struct SpineCase {
        std::optional<std::string> group;
        std::string titleA, titleB, spine;
    };
    const SpineCase cases[] = {
        {"The Night Rollers", "Summer", "Winter", "The Night Rollers \u00B7 Summer"},
        {{}, "Summer", "Winter", "Summer"},
        {"Group", "", "Winter", "Group \u00B7 Winter"},
        {"Group", "", "", "Group"},
    };
    for (const SpineCase& c : cases) {
        SCOPED_TRACE(c.spine);
        document::Tape tape;
        tape.group = c.group;
        tape.sides[0].title = c.titleA;
        tape.sides[1].title = c.titleB;
        const card::CardFit fit = card::layOutCard(tape, jcard(), type);
        ASSERT_TRUE(fit.layout) << fit.error;
        // Counted because the comparison sits inside the loop: a card with no spine text would
        // otherwise pass unnoticed.
        int found = 0;
        for (const card::PlacedText& text : fit.layout->texts) {
            if (panelHolding(text, jcard()) != 1) continue;
            ++found;
            EXPECT_EQ(pango_layout_get_text(text.box.layout.get()), c.spine);
        }
        EXPECT_EQ(found, 1);
    }
}

// The spine's text takes the largest size at which it fits, on one line
// or on two (the group over the title), before any of it is cut short.
TEST_F(CardLayoutTest, SpineFitsOnOneOrTwoLinesBeforeItIsShortened) {
    const std::string words = "Word Word Word Word Word Word Word Word Word Word Word Word Word Word Word Word";
    struct SpineCase {
        std::string group;
        int lines;
        double least, most;  // the size it is set at
        bool shortened;
        bool overTitle;      // set as the group over the title, or as one text (wrapped or not)
    };
    const SpineCase cases[] = {
        {"The Night Rollers", 1, card::kSpineSize, card::kSpineSize, false, false},
        {"The Extraordinary Midnight Rollers Band", 2, 7.0, card::kSpineSize, false, true},
        // One line would take 5.5pt; two lines take a far larger size.
        {words.substr(0, 60), 2, 7.0, card::kSpineSize, false, false},
        // Too long for two lines even at the least size: cut short on one.
        {words + " " + words + " " + words, 1, card::kLeastTitleSize, card::kLeastTitleSize, true, false},
    };
    for (const SpineCase& c : cases) {
        SCOPED_TRACE(c.group);
        document::Tape tape = sampleTape();
        tape.group = c.group;
        const card::CardFit fit = card::layOutCard(tape, jcard(), type);
        ASSERT_TRUE(fit.layout) << fit.error;
        EXPECT_EQ(fit.layout->spineShortened, c.shortened);
        const card::PlacedText* spine = nullptr;
        for (const card::PlacedText& text : fit.layout->texts) {
            if (panelHolding(text, jcard()) == 1) spine = &text;
        }
        ASSERT_NE(spine, nullptr);
        EXPECT_EQ(spine->box.lines, c.lines);
        const double size = spine->box.scale * card::kReferenceSize;
        EXPECT_GE(size, c.least - 1e-6);
        EXPECT_LE(size, c.most + 1e-6);
        const std::string expected = c.group + (c.overTitle ? "\n" : " \u00B7 ") + "Summer Drive Mix 1987";
        EXPECT_EQ(pango_layout_get_text(spine->box.layout.get()), expected);
    }
}

// With no group, titles or tracks, even the spine line and the totals are left out, and that is a
// valid layout, not an error.
TEST_F(CardLayoutTest, EmptyTapeIsABlankCard) {
    const card::CardFit fit = card::layOutCard(document::Tape{}, jcard(), type);
    ASSERT_TRUE(fit.layout) << fit.error;
    EXPECT_TRUE(fit.layout->texts.empty());
}

TEST_F(CardLayoutTest, ListsShrinkAllAlikeUntilTheyFit) {
    document::Tape tape = sampleTape();
    // Only side B grows, yet a single note is expected, since both lists are set in one common
    // size.
    for (int i = 0; i < 18; ++i) tape.sides[1].tracks.push_back({"Another track " + std::to_string(i), 200});
    const card::CardFit fit = card::layOutCard(tape, jcard(), type);
    ASSERT_TRUE(fit.layout) << fit.error;
    ASSERT_EQ(fit.layout->shrunk.size(), 1u);
    const std::string& note = fit.layout->shrunk.front();
    // Must hold before the number is read: std::stod throws when it finds no number.
    ASSERT_EQ(note.rfind("tracks ", 0), 0u) << note;
    // "tracks " is 7 characters long, so the size starts at index 7. std::stod stops at the first
    // character that is not part of the number, so "6.5pt" would read as 6.5.
    const double size = std::stod(note.substr(7));
    EXPECT_LT(size, card::kTrackSize);
    EXPECT_GE(size, card::kLeastTrackSize);
    for (const card::PlacedText& text : fit.layout->texts) EXPECT_NE(panelHolding(text, jcard()), -1);
}

// A group name that wrapping cannot keep within the front (runs of bytes
// that are not UTF-8, drawn as replacement characters) is cut short rather
// than drawn past the trim margin.
TEST_F(CardLayoutTest, AHeadingThatCannotWrapStaysInsideItsPanel) {
    document::Tape tape = sampleTape();
    tape.group = "Les \xc3\x89quipes \xc2\xb7 Miy s\xea\xea\xea\xea\xea\xea\xea" "ide ~\xff\xff\xff\xff\xff\xff\xff" "B ";
    const card::CardFit fit = card::layOutCard(tape, jcard(), type);
    ASSERT_TRUE(fit.layout) << fit.error;
    for (const card::PlacedText& text : fit.layout->texts) {
        EXPECT_NE(panelHolding(text, jcard()), -1) << pango_layout_get_text(text.box.layout.get()) << " at " << text.x;
    }
}

TEST_F(CardLayoutTest, ImpossibleTapesSayWhatIsOver) {
    document::Tape both;
    for (int i = 0; i < 80; ++i) {
        both.sides[0].tracks.push_back({"Track " + std::to_string(i), std::nullopt});
        both.sides[1].tracks.push_back({"Track " + std::to_string(i), std::nullopt});
    }
    const card::CardFit fit = card::layOutCard(both, jcard(), type);
    EXPECT_FALSE(fit.layout);
    EXPECT_EQ(fit.error.rfind("side A needs ", 0), 0u) << fit.error;
    EXPECT_NE(fit.error.find("in more on the front; side B needs "), std::string::npos) << fit.error;
    EXPECT_TRUE(fit.error.ends_with("in more on the front even in 5pt type; no card style takes it")) << fit.error;

    // Far more tracks than any front holds at any size are refused before
    // any is set, with how many there are.
    for (const std::size_t count : {std::size_t{400}, std::size_t{20000}, std::size_t{200000}}) {
        document::Tape many;
        many.sides[1].tracks.assign(count, {"Track", 1});
        const card::CardFit refused = card::layOutCard(many, jcard(), type);
        EXPECT_FALSE(refused.layout);
        EXPECT_EQ(refused.error,
                  "side B has " + std::to_string(count) + " tracks, more than the front holds even in 5pt type");
    }

    // So is more text than any front shows: a long run of spaces or of
    // combining marks would take the typesetter long for nothing.
    struct TextCase {
        const char* name;
        document::Tape tape;
        std::string error;
    };
    document::Tape longTrack;
    longTrack.sides[0].tracks = {{"Before" + std::string(9000, ' ') + "After", 1}};
    document::Tape longTitle;
    longTitle.sides[1].title = std::string(2000, 'x');
    document::Tape longGroup;
    longGroup.group = "G";
    for (int i = 0; i < 600; ++i) *longGroup.group += "\u0301";
    const TextCase texts[] = {
        {"track text", longTrack, "side A's tracks are longer than 8192 bytes of text, more than the front holds even in 5pt type"},
        {"title", longTitle, "side B's title is longer than 1024 bytes, more than the front holds even in 5pt type"},
        {"group", longGroup, "the group name is longer than 1024 bytes, more than the front holds even in 5pt type"},
    };
    for (const TextCase& c : texts) {
        const card::CardFit refused = card::layOutCard(c.tape, jcard(), type);
        EXPECT_FALSE(refused.layout) << c.name;
        EXPECT_EQ(refused.error, c.error) << c.name;
    }

    document::Tape spine = sampleTape();
    document::CardShape thin = jcard();
    thin.panels.items[1].height = 1.0 * document::kPointsPerMillimetre;
    const card::CardFit narrow = card::layOutCard(spine, thin, type);
    EXPECT_FALSE(narrow.layout);
    EXPECT_EQ(narrow.error, "the spine is too narrow for its text even in 5pt type");
}

// The text of the placed piece that holds needle, or nullptr.
const card::PlacedText* pieceWith(const card::CardLayout& layout, const std::string& needle) {
    // The first match wins. The pointer leads into layout.texts, so it is good only while that
    // layout lives.
    for (const card::PlacedText& text : layout.texts) {
        if (std::string(pango_layout_get_text(text.box.layout.get())).find(needle) != std::string::npos) return &text;
    }
    return nullptr;
}

// A side title far too long for its column at its size takes two lines at
// that size rather than shrinking to a third less, when the front has room;
// one a little too long shrinks a little and stays on one line; and when a
// second line would cost the track lists their size, the title shrinks.
TEST_F(CardLayoutTest, ALongSideTitleTakesTwoLinesWhenThatCostsTheTracksNothing) {
    struct Case {
        const char* title;
        int tracks;  // on each side
        int lines;
        bool titleShrunk;
    };
    // The first and last rows share a title and differ only in track count: with 6 tracks a second
    // line is free, with 17 it would push the lists below their size.
    const Case cases[] = {
        {"Summer Drive Mix 1987 - Side Two", 6, 2, false},
        {"Summer Drive Mix 1987 - B", 6, 1, true},
        {"Summer Drive Mix 1987 - Side Two", 17, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + ", " + std::to_string(c.tracks) + " tracks");
        document::Tape tape = sampleTape();
        tape.sides[1].title = c.title;
        // Both sides get the same number of tracks, replacing the sample's, so neither list is the
        // longer one by count.
        for (document::TapeSide& side : tape.sides) {
            side.tracks.clear();
            for (int i = 0; i < c.tracks; ++i) side.tracks.push_back({"Track number " + std::to_string(i), 200});
        }
        const card::CardFit oneLine = card::layOutCard(tape, jcard(), type);
        ASSERT_TRUE(oneLine.layout) << oneLine.error;
        // Side A's title and the spine line carry "Summer Drive Mix 1987" without the ending of
        // c.title, so neither can be taken for side B's title.
        const card::PlacedText* title = pieceWith(*oneLine.layout, c.title);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->box.lines, c.lines);
        const std::vector<std::string>& shrunk = oneLine.layout->shrunk;
        // Searched by prefix because the list may hold notes on other texts as well.
        const bool titleShrunk = std::any_of(shrunk.begin(), shrunk.end(),
                                             [](const std::string& note) { return note.starts_with("side B title"); });
        EXPECT_EQ(titleShrunk, c.titleShrunk);
        for (const card::PlacedText& text : oneLine.layout->texts) EXPECT_NE(panelHolding(text, jcard()), -1);
        if (c.lines == 2) {
            // The box's scale is relative to kReferenceSize, so the product is the size in points.
            // Two lines are right only at the full title size and with nothing else shrunk.
            EXPECT_NEAR(title->box.scale * card::kReferenceSize, card::kSideTitleSize, 1e-9);
            EXPECT_TRUE(shrunk.empty()) << shrunk.front();
        }
    }
}

TEST_F(CardLayoutTest, MissingGlyphsAreCounted) {
    document::Tape tape;
    // Private-use characters: no installed font has them.
    tape.sides[0].tracks = {{"\uE000\uE001 and \uE002", std::nullopt}};
    const card::CardFit fit = card::layOutCard(tape, jcard(), type);
    ASSERT_TRUE(fit.layout) << fit.error;
    // The spaces and the word "and" have glyphs, so just the three private-use characters count.
    EXPECT_EQ(fit.layout->missingGlyphs, 3);
}

}  // namespace
