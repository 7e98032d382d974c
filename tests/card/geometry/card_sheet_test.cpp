/*
 * Checks how cards are laid out on a sheet of paper and which card goes in which slot. A sheet
 * style and a card shape go into layOutSheet, which returns the page size, the slots' top left
 * corners, the cut and fold marks, the trim and bleed boxes and the media name. placeCard and
 * pagesNeeded then work with plain slot counts. Slots run in reading order, and several checks
 * rely on that. Positions are in points, measured from the page's top left corner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "card/geometry/card_sheet.h"

namespace {

// About 0.28pt. Limits that must hold exactly use 1e-9 or 1e-6 instead, which absorbs no more than
// rounding.
constexpr double kTolerance = 0.1 * document::kPointsPerMillimetre;
constexpr double kInch = document::kPointsPerInch;

// The bleed is not set here; a test that needs one sets it on the shape it gets back.
document::CardShape shapeOf(const char* style) {
    return {document::kCardWidth, document::cardStyleNamed(style)->panels};
}

// Both lookups are dereferenced unchecked, so the names must be known ones.
document::SheetLayout layout(const char* sheet, const char* style) {
    return document::layOutSheet(*document::sheetStyleNamed(sheet), shapeOf(style));
}

// Whether p lies inside (or on the edge of) the card at slot.
bool onCard(const document::Point& p, const document::Point& slot, const document::CardShape& card) {
    // The comparisons are strict and the bounds are drawn in by a hair, so a point exactly on the
    // trim line gives false.
    return p.x > slot.x + 1e-9 && p.x < slot.x + card.width - 1e-9 && p.y > slot.y + 1e-9 &&
           p.y < slot.y + card.height() - 1e-9;
}

TEST(SheetLayout, PagesAndSlots) {
    struct SheetCase {
        const char* sheet;
        const char* style;
        double width, height;  // inches
        int slots;
        const char* media;
    };
    // The card sheet adds a quarter inch on each side: 4 + 0.5 by 4.0625 + 0.5in. Letter holds two
    // jcards across, 8 of 8.5in, but on A4 two would leave only 0.13in a side, so it gets one
    // column. Three short cards are 10.99in high: too tight for Letter's 11in, which keeps two
    // rows, but they fit A4's 11.69in.
    const SheetCase cases[] = {
        {"card", "jcard", 4.5, 4.5625, 1, "custom_cassfold-card_4.5x4.5625in"},
        // Wider than tall: the shorter side still comes first in the name.
        {"card", "short", 4.5, 4.1625, 1, "custom_cassfold-card_4.1625x4.5in"},
        {"letter", "jcard", 8.5, 11, 4, "na_letter_8.5x11in"},
        {"a4", "jcard", 210 / 25.4, 297 / 25.4, 2, "iso_a4_210x297mm"},
        {"letter", "short", 8.5, 11, 4, "na_letter_8.5x11in"},
        {"a4", "short", 210 / 25.4, 297 / 25.4, 3, "iso_a4_210x297mm"},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.style);
        const document::SheetLayout sheet = layout(c.sheet, c.style);
        EXPECT_NEAR(sheet.pageWidth, c.width * kInch, kTolerance);
        EXPECT_NEAR(sheet.pageHeight, c.height * kInch, kTolerance);
        EXPECT_EQ(sheet.slotsPerPage(), c.slots);
        EXPECT_EQ(sheet.media, c.media);
        // A slot is its card's top left corner, so the far sides are found by adding the card's
        // width and height.
        for (const document::Point& slot : sheet.slots) {
            EXPECT_GE(slot.x, document::kLeastSheetMargin - kTolerance);
            EXPECT_GE(slot.y, document::kLeastSheetMargin - kTolerance);
            EXPECT_LE(slot.x + sheet.card.width, sheet.pageWidth - document::kLeastSheetMargin + kTolerance);
            EXPECT_LE(slot.y + sheet.card.height(), sheet.pageHeight - document::kLeastSheetMargin + kTolerance);
        }
    }
}

TEST(SheetLayout, CardSheetHasTheCardAQuarterInchIn) {
    const document::SheetLayout sheet = layout("card", "jcard");
    // Asserted because slots[0] is read next.
    ASSERT_EQ(sheet.slotsPerPage(), 1);
    EXPECT_NEAR(sheet.slots[0].x, 0.25 * kInch, kTolerance);
    EXPECT_NEAR(sheet.slots[0].y, 0.25 * kInch, kTolerance);
}

// The block of cards is centred on the page with no gap between cards: 0.25in is left at each
// side, and (11 - 8.125) / 2 = 1.4375in above and below. Slots run across first, then down.
TEST(SheetLayout, LetterSlotsTouchInReadingOrder) {
    const document::SheetLayout sheet = layout("letter", "jcard");
    ASSERT_EQ(sheet.slotsPerPage(), 4);
    const double left = (8.5 - 8.0) / 2 * kInch;
    const double top = (11 - 2 * 4.0625) / 2 * kInch;
    const document::Point expected[] = {
        {left, top}, {left + 4 * kInch, top}, {left, top + 4.0625 * kInch}, {left + 4 * kInch, top + 4.0625 * kInch}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(sheet.slots[i].x, expected[i].x, kTolerance);
        EXPECT_NEAR(sheet.slots[i].y, expected[i].y, kTolerance);
    }
}

TEST(SheetLayout, MarksWhereTheyBelongAndNeverOnACard) {
    const document::SheetLayout sheet = layout("card", "jcard");
    const double left = 0.25 * kInch, top = 0.25 * kInch;
    const double right = left + 4 * kInch, bottom = top + 4.0625 * kInch;
    // Measured from the page's top, not the card's: 2.8125in and 3.3125in.
    const double folds[] = {top + 2.5625 * kInch, top + 3.0625 * kInch};
    int cut = 0, fold = 0;
    for (const document::Mark& mark : sheet.marks) {
        const document::Line& l = mark.line;
        // Every mark lies outside the card and inside the page.
        for (const document::Point& p : {l.from, l.to}) {
            EXPECT_FALSE(onCard(p, sheet.slots[0], sheet.card));
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x, sheet.pageWidth);
            EXPECT_LE(p.y, sheet.pageHeight);
        }
        // Marks run either across or down, so one that is not horizontal is measured and checked
        // as vertical. On this sheet each mark has its full length.
        const bool horizontal = std::abs(l.from.y - l.to.y) < 1e-9;
        EXPECT_NEAR(std::abs(horizontal ? l.to.x - l.from.x : l.to.y - l.from.y), document::kMarkLength, kTolerance);
        if (mark.kind == document::MarkKind::cut) {
            ++cut;
            if (horizontal) {
                // A horizontal cut mark continues the top or bottom trim line, out to the left or
                // right of the card.
                EXPECT_TRUE(std::abs(l.from.y - top) < kTolerance || std::abs(l.from.y - bottom) < kTolerance);
                // The end nearest the card must keep the gap: the larger x for a mark on the left,
                // the smaller for one on the right. Taking max and min makes the mark's direction
                // irrelevant.
                EXPECT_TRUE(std::max(l.from.x, l.to.x) <= left - document::kMarkGap + kTolerance ||
                            std::min(l.from.x, l.to.x) >= right + document::kMarkGap - kTolerance);
            } else {
                EXPECT_TRUE(std::abs(l.from.x - left) < kTolerance || std::abs(l.from.x - right) < kTolerance);
                EXPECT_TRUE(std::max(l.from.y, l.to.y) <= top - document::kMarkGap + kTolerance ||
                            std::min(l.from.y, l.to.y) >= bottom + document::kMarkGap - kTolerance);
            }
        } else {
            ++fold;
            EXPECT_TRUE(horizontal);
            EXPECT_TRUE(std::abs(l.from.y - folds[0]) < kTolerance || std::abs(l.from.y - folds[1]) < kTolerance);
        }
    }
    EXPECT_EQ(cut, 8);   // two at each corner
    EXPECT_EQ(fold, 4);  // both ends of both folds
}

TEST(SheetLayout, MarksOfASheetStayOffEveryCard) {
    for (const char* sheetName : {"letter", "a4"}) {
        SCOPED_TRACE(sheetName);
        const document::SheetLayout sheet = layout(sheetName, "jcard");
        for (const document::Mark& mark : sheet.marks) {
            // The middle is tested as well, since a line drawn right across a card could have both
            // its ends outside it.
            const document::Point middle{(mark.line.from.x + mark.line.to.x) / 2,
                                         (mark.line.from.y + mark.line.to.y) / 2};
            for (const document::Point& slot : sheet.slots) {
                EXPECT_FALSE(onCard(mark.line.from, slot, sheet.card));
                EXPECT_FALSE(onCard(mark.line.to, slot, sheet.card));
                EXPECT_FALSE(onCard(middle, slot, sheet.card));
            }
        }
    }
}

// Home printers print nothing near the paper's edge: on Letter and A4
// every mark keeps 0.2 in clear of it, shortened where the margin is
// narrow, and still every cut and fold line is marked at both ends.
TEST(SheetLayout, MarksKeepClearOfThePapersEdge) {
    struct EdgeCase {
        const char* sheet;
        int cutMarks, foldMarks;
        bool shortened;  // the side marks are shorter than usual
    };
    // Touching cards share a cut line, so two in a row have three lines and not four, each marked
    // at both ends. Fold marks are 2 folds x 2 rows x 2 ends on either sheet, with none between
    // columns. Letter's side margin of 0.25in less the 0.2in kept clear leaves 0.05in, hence the
    // shorter marks; A4's single column leaves over 2in.
    const EdgeCase cases[] = {
        {"letter", 2 * 3 + 2 * 3, 2 * 2 * 2, true},  // 2 x 2 cards: three cut lines each way
        {"a4", 2 * 2 + 2 * 3, 2 * 2 * 2, false},     // 1 x 2 cards
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.sheet);
        const document::SheetLayout sheet = layout(c.sheet, "jcard");
        const double clear = 0.2 * kInch;
        int cut = 0, fold = 0;
        bool shortened = false;
        for (const document::Mark& mark : sheet.marks) {
            for (const document::Point& p : {mark.line.from, mark.line.to}) {
                EXPECT_GE(p.x, clear - 1e-9);
                EXPECT_GE(p.y, clear - 1e-9);
                EXPECT_LE(p.x, sheet.pageWidth - clear + 1e-9);
                EXPECT_LE(p.y, sheet.pageHeight - clear + 1e-9);
            }
            const double length =
                std::abs(mark.line.to.x - mark.line.from.x) + std::abs(mark.line.to.y - mark.line.from.y);
            EXPECT_GE(length, document::kLeastMarkLength - 1e-9);
            // One short mark is enough to set this, so a4 passes only if none of its marks is
            // shortened.
            shortened = shortened || length < document::kMarkLength - 1e-9;
            ++(mark.kind == document::MarkKind::cut ? cut : fold);
        }
        EXPECT_EQ(cut, c.cutMarks);
        EXPECT_EQ(fold, c.foldMarks);
        EXPECT_EQ(shortened, c.shortened);
    }
}

// With a bleed, cards stand apart by twice the bleed, and no mark comes
// within the bleed of any card: the cut marks start beyond it.
TEST(SheetLayout, ABleedKeepsCardsAndMarksApart) {
    struct BleedCase {
        const char* sheet;
        const char* style;
        double bleed;  // points
        int slots;
    };
    // Two columns need 8in for the cards, twice the bleed between them and one bleed at each outer
    // side. At 9pt, an eighth of an inch, that is 8.5in, all of Letter's width; at 1pt it is about
    // 8.06in, which fits.
    const BleedCase cases[] = {
        {"card", "jcard", 9, 1},
        {"letter", "jcard", 9, 2},  // two side by side would need 8.5in: one column
        {"a4", "jcard", 9, 2},
        {"letter", "jcard", 1, 4},  // a thin bleed leaves room for two columns
        {"letter", "5panel", 18, 1},
    };
    for (const BleedCase& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.style + " " + std::to_string(c.bleed));
        document::CardShape card = shapeOf(c.style);
        // Set before the layout is made, as it changes the spacing. The layout helper above takes
        // no bleed, so layOutSheet is called directly.
        card.bleed = c.bleed;
        const document::SheetLayout sheet = document::layOutSheet(*document::sheetStyleNamed(c.sheet), card);
        ASSERT_EQ(sheet.slotsPerPage(), c.slots);
        for (std::size_t i = 0; i < sheet.slots.size(); ++i) {
            for (std::size_t j = i + 1; j < sheet.slots.size(); ++j) {
                // The gap between two cards along one axis, negative where they overlap on it.
                // Cards in one column have apartX = -288pt, so the larger of the two gaps is what
                // must reach twice the bleed.
                const double apartX = std::abs(sheet.slots[i].x - sheet.slots[j].x) - card.width;
                const double apartY = std::abs(sheet.slots[i].y - sheet.slots[j].y) - card.height();
                EXPECT_GE(std::max(apartX, apartY), 2 * c.bleed - 1e-6) << i << " " << j;
            }
        }
        // Without any marks the loop below would pass having checked nothing.
        ASSERT_FALSE(sheet.marks.empty());
        for (const document::Mark& mark : sheet.marks) {
            for (const document::Point& p : {mark.line.from, mark.line.to}) {
                for (const document::Point& slot : sheet.slots) {
                    // The card's box grown by the bleed on all sides. A mark may start exactly on
                    // its edge, which the 1e-6 keeps from counting as inside.
                    const bool inBleed = p.x > slot.x - c.bleed + 1e-6 && p.x < slot.x + card.width + c.bleed - 1e-6 &&
                                         p.y > slot.y - c.bleed + 1e-6 && p.y < slot.y + card.height() + c.bleed - 1e-6;
                    EXPECT_FALSE(inBleed) << p.x << "," << p.y;
                }
                // The smallest of the distances to the four paper edges, held against the
                // clearance of the sheet's own style.
                EXPECT_GE(std::min({p.x, p.y, sheet.pageWidth - p.x, sheet.pageHeight - p.y}),
                          document::sheetStyleNamed(c.sheet)->edgeClearance - 1e-6);
            }
        }
        // The boxes: the cards' trim together, and the bleed around it.
        EXPECT_NEAR(sheet.trim.from.x, sheet.slots.front().x, 1e-6);
        EXPECT_NEAR(sheet.trim.to.y, sheet.slots.back().y + card.height(), 1e-6);
        EXPECT_NEAR(sheet.trim.from.x - sheet.bleedArea.from.x, c.bleed, 1e-6);
        EXPECT_NEAR(sheet.bleedArea.to.y - sheet.trim.to.y, c.bleed, 1e-6);
    }
}

// The heights add up to 11.6in, which is less than A4's 11.69in but leaves no room for the
// margins. The result is a layout with no slots, which callers can tell by the count. The card
// sheet grows with its card, so it still holds one. readPanels would refuse this total, so the
// heights are set on the shape directly.
TEST(SheetLayout, NoSlotWhenTheCardIsTooBig) {
    document::CardShape huge = shapeOf("jcard");
    huge.panels.items[0].height = 5 * kInch;
    huge.panels.items[1].height = 3 * kInch;
    huge.panels.items[2].height = 3.6 * kInch;
    EXPECT_EQ(document::layOutSheet(*document::sheetStyleNamed("a4"), huge).slotsPerPage(), 0);
    EXPECT_EQ(document::layOutSheet(*document::sheetStyleNamed("card"), huge).slotsPerPage(), 1);
}

// Skipped slots count as used: index plus skipped, divided by the slots per page, gives the page,
// and the remainder gives the slot, both from 0. Card 5 with 1 skipped and 2 per page is 6 / 2, so
// page 3, slot 0.
TEST(PlaceCard, SkippedSlotsAndPages) {
    struct PlaceCase {
        int index, skipped, perPage, page, slot;
    };
    const PlaceCase cases[] = {
        {0, 0, 4, 0, 0}, {3, 0, 4, 0, 3}, {4, 0, 4, 1, 0}, {0, 3, 4, 0, 3}, {1, 3, 4, 1, 0}, {5, 1, 2, 3, 0},
    };
    for (const PlaceCase& c : cases) {
        const document::CardPlace place = document::placeCard(c.index, c.skipped, c.perPage);
        EXPECT_EQ(place.page, c.page) << c.index << "+" << c.skipped;
        EXPECT_EQ(place.slot, c.slot) << c.index << "+" << c.skipped;
    }
    // The same sum rounded up: 4 cards after 1 skipped slot take 5 slots, so 2 pages of 4. No
    // cards and no skipped slots need no page.
    EXPECT_EQ(document::pagesNeeded(0, 0, 4), 0);
    EXPECT_EQ(document::pagesNeeded(4, 0, 4), 1);
    EXPECT_EQ(document::pagesNeeded(4, 1, 4), 2);
    EXPECT_EQ(document::pagesNeeded(100, 0, 4), 25);
}

TEST(SheetStyles, Names) {
    EXPECT_EQ(document::sheetStyleNames(), "card, letter or a4");
    EXPECT_FALSE(document::sheetStyleNamed("legal"));
}

}  // namespace

namespace {

// A custom card's media name follows the PWG self-describing form: the
// shorter side first, no trailing zero, at most four fraction digits.
TEST(SheetLayout, CustomMediaNames) {
    // Each height is the panels' sum plus half an inch, beside a fixed width of 4.5in. 65 + 12.7 +
    // 25mm is 4.0433in, so 4.5433; 2.5 + 0.4 + 0.6 + 0.5 is written 4, not 4.0, and comes first as
    // the shorter side.
    const std::pair<const char*, const char*> cases[] = {
        {"3in,0.5in,0.5in", "custom_cassfold-card_4.5x4.5in"},
        {"65mm,12.7mm,25mm", "custom_cassfold-card_4.5x4.5433in"},
        {"2.5in,0.4in,0.6in", "custom_cassfold-card_4x4.5in"},
        {"1in,0.5in,0.5in", "custom_cassfold-card_2.5x4.5in"},
    };
    for (const auto& [panels, media] : cases) {
        SCOPED_TRACE(panels);
        // The jcard panels supply the roles and the number of heights expected, so each text here
        // must give three.
        const document::PanelsReading reading = document::readPanels(panels, shapeOf("jcard").panels);
        ASSERT_TRUE(reading.panels) << reading.error;
        const document::CardShape card{document::kCardWidth, *reading.panels};
        EXPECT_EQ(document::layOutSheet(*document::sheetStyleNamed("card"), card).media, media);
    }
}

}  // namespace
