#pragma once
// The sheets cards are printed on, as one table, and how cards stand on each.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "card/geometry/card_geometry.h"

namespace document {

// The margin around the card on a page made to the card's size.
constexpr double kCardSheetMargin = 0.25 * kPointsPerInch;
// The least margin between a sheet's edge and its cards.
constexpr double kLeastSheetMargin = 0.2 * kPointsPerInch;
// Marks begin this far outside the card and are this long and this thick.
constexpr double kMarkGap = 3.0;
constexpr double kMarkLength = 10.0;
constexpr double kMarkThickness = 0.25;
// Where a sheet's margin leaves less room, a mark begins this close to the
// card and is shortened to the room left, down to the least length; a mark
// with less room than that is left out.
constexpr double kTightMarkGap = 1.0;
constexpr double kLeastMarkLength = 1.5;
// Fold marks are dotted, so that they cannot be taken for the solid cut
// marks: dots this long with gaps as long between them.
constexpr double kFoldDot = 0.6;

// The paper a card is laid out on (--sheet).
enum class SheetKind { card, letter, a4 };

// One entry of the sheet table: its --sheet name, size (zero for the card's
// own size), the IPP media name a print queue is sent and how far from the
// paper's edge marks must stay (where home printers often print nothing).
struct SheetStyle {
    std::string_view name;
    SheetKind kind;
    double width;
    double height;
    std::string_view media;  // empty: a custom size made from the page
    double edgeClearance;    // no mark nearer the paper's edge than this
};

// Every sheet, the default first.
std::span<const SheetStyle> sheetStyles();
// The sheet named name, or none.
std::optional<SheetStyle> sheetStyleNamed(std::string_view name);
// The sheet names as messages list them: "card, letter or a4".
std::string sheetStyleNames();

// A point and a straight line on a page, in points from its top-left corner.
struct Point {
    double x = 0;
    double y = 0;
};
struct Line {
    Point from;
    Point to;
};

// What a mark shows.
enum class MarkKind { cut, fold };

// One thin mark in the margins, never over a card.
struct Mark {
    MarkKind kind;
    Line line;
};

// How cards stand on every page of one sheet kind: the page, the slots in
// order (left to right, then top to bottom) and the marks, which are the
// same on every page. Cards in one row or column touch, so they share their
// cut lines and the fold lines of a row run on from card to card.
struct SheetLayout {
    double pageWidth = 0;
    double pageHeight = 0;
    CardShape card;
    std::vector<Point> slots;  // top-left corners of the cards
    std::vector<Mark> marks;
    std::string media;         // the IPP media name for a print queue
    Line trim;                 // the cards' trim together: top-left and bottom-right corners
    Line bleedArea;            // the trim and the bleed beyond it

    // How many cards a page holds.
    int slotsPerPage() const { return static_cast<int>(slots.size()); }
};

// The layout of card on sheet; no slots when not one card fits within the
// sheet's least margins.
SheetLayout layOutSheet(const SheetStyle& sheet, const CardShape& card);

// Where one card of a run goes.
struct CardPlace {
    int page = 0;  // counted from 0
    int slot = 0;  // index into SheetLayout::slots
};

// The place of card number index (from 0) when the first skipped slots of
// the first page are already used; slotsPerPage must be positive.
CardPlace placeCard(int index, int skipped, int slotsPerPage);
// How many pages count cards take after skipped used slots.
int pagesNeeded(int count, int skipped, int slotsPerPage);

}  // namespace document
