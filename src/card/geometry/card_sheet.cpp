#include "card/geometry/card_sheet.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "text/choices.h"

namespace document {

namespace {

constexpr double kInch = kPointsPerInch;
constexpr double kMillimetre = kPointsPerMillimetre;

// A page of the card's own size is cut from whatever it is printed on, so
// its edge is no paper's edge.
constexpr double kPrinterEdge = 0.2 * kInch;
constexpr SheetStyle kSheets[] = {
    {"card", SheetKind::card, 0, 0, "", 0},
    {"letter", SheetKind::letter, 8.5 * kInch, 11.0 * kInch, "na_letter_8.5x11in", kPrinterEdge},
    {"a4", SheetKind::a4, 210.0 * kMillimetre, 297.0 * kMillimetre, "iso_a4_210x297mm", kPrinterEdge},
};

// A custom size's name part, and the fraction digits its inches keep: a
// ten-thousandth of an inch is finer than any printer's paper feed.
constexpr const char* kCustomMediaName = "cassfold-card";
constexpr double kMediaInchSteps = 10000.0;

// inches (a card's size, so positive) as a PWG 5101.1 dimension: no leading
// zero before a whole part, no trailing zero in the fraction ("4.5", "4.5625",
// "11").
std::string mediaDimension(double inches) {
    // Rounded by adding a half rather than with llround, which would make cassfold link libm.
    const auto steps = static_cast<long long>(inches * kMediaInchSteps + 0.5);
    const auto whole = static_cast<long long>(kMediaInchSteps);
    std::string text = std::to_string(steps / whole);
    long long fraction = steps % whole;
    if (fraction == 0) return text;
    int digits = 4;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    std::string shown = std::to_string(fraction);
    return text + "." + std::string(static_cast<std::size_t>(digits) - shown.size(), '0') + shown;
}

// The PWG 5101.1 self-describing name of a custom size, the shorter side
// first as the form asks ("custom_cassfold-card_4.5x4.5625in").
std::string customMedia(double width, double height) {
    const double shorter = std::min(width, height) / kInch;
    const double longer = std::max(width, height) / kInch;
    return std::string("custom_") + kCustomMediaName + "_" + mediaDimension(shorter) + "x" + mediaDimension(longer) +
           "in";
}

// How many cards of size fit into room in a row.
int fitting(double room, double size) {
    // A tiny tolerance keeps an exact fit from failing on rounding; the
    // cast rounds down, as the quotient is never negative once room is.
    if (room <= 0) return 0;
    return static_cast<int>((room + 1e-6) / size);
}

// Where a mark pointing away from the trim edge at `edge` begins and ends
// along its line, beyond `offset` (the bleed) in the room up to `room`
// points out; none without room.
std::optional<std::pair<double, double>> markSpan(double edge, double direction, double room, double offset) {
    room -= offset;
    double gap = kMarkGap;
    if (room < kMarkGap + kLeastMarkLength) gap = kTightMarkGap;
    const double length = std::min(kMarkLength, room - gap);
    if (length < kLeastMarkLength - 1e-9) return std::nullopt;
    const double start = edge + direction * (offset + gap);
    return std::pair{start, start + direction * length};
}

// Adds a horizontal mark on the line at y and a vertical one on the line at
// x, pointing away from the trim edge at `edge`, when there is room.
void addHorizontalMark(std::vector<Mark>& marks, MarkKind kind, double y, double edge, double direction,
                       double room, double offset) {
    if (const auto span = markSpan(edge, direction, room, offset)) {
        marks.push_back({kind, {{span->first, y}, {span->second, y}}});
    }
}
void addVerticalMark(std::vector<Mark>& marks, double x, double edge, double direction, double room, double offset) {
    if (const auto span = markSpan(edge, direction, room, offset)) {
        marks.push_back({MarkKind::cut, {{x, span->first}, {x, span->second}}});
    }
}

// The cut lines of cards of size whose first starts at first, a cell
// apart: both edges of each, an edge two touching cards share once.
std::vector<double> cutLines(double first, double size, double cell, int count) {
    std::vector<double> lines;
    for (int i = 0; i < count; ++i) {
        for (const double line : {first + i * cell, first + i * cell + size}) {
            if (lines.empty() || line > lines.back() + 1e-6) lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace

std::span<const SheetStyle> sheetStyles() { return kSheets; }

std::optional<SheetStyle> sheetStyleNamed(std::string_view name) { return named(kSheets, name); }

std::string sheetStyleNames() { return choiceNames(kSheets); }

SheetLayout layOutSheet(const SheetStyle& sheet, const CardShape& card) {
    SheetLayout layout;
    layout.card = card;
    const double bleed = card.bleed;
    // Each card takes a cell of its size and its bleed all round; without a
    // bleed, neighbours touch and share their cut lines.
    const double cellWidth = card.width + 2 * bleed;
    const double cellHeight = card.height() + 2 * bleed;
    if (sheet.kind == SheetKind::card) {
        layout.pageWidth = cellWidth + 2 * kCardSheetMargin;
        layout.pageHeight = cellHeight + 2 * kCardSheetMargin;
        layout.media = customMedia(layout.pageWidth, layout.pageHeight);
    } else {
        layout.pageWidth = sheet.width;
        layout.pageHeight = sheet.height;
        layout.media = sheet.media;
    }
    const int columns = fitting(layout.pageWidth - 2 * kLeastSheetMargin, cellWidth);
    const int rows = fitting(layout.pageHeight - 2 * kLeastSheetMargin, cellHeight);
    if (columns < 1 || rows < 1) return layout;

    // The grid of cells stands in the middle of the page; left and top are
    // the first card's trim.
    const double left = (layout.pageWidth - columns * cellWidth) / 2 + bleed;
    const double top = (layout.pageHeight - rows * cellHeight) / 2 + bleed;
    const double right = left + (columns - 1) * cellWidth + card.width;
    const double bottom = top + (rows - 1) * cellHeight + card.height();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            layout.slots.push_back({left + column * cellWidth, top + row * cellHeight});
        }
    }
    layout.trim = {{left, top}, {right, bottom}};
    layout.bleedArea = {{left - bleed, top - bleed}, {right + bleed, bottom + bleed}};

    // The room for marks between the trim and the paper's edge, less what
    // the paper needs clear and a line's width, so that no pixel of a mark's
    // end is rounded into the clear band; the grid is centred, so opposite
    // sides match. Marks begin beyond the bleed.
    const double sideRoom = left - sheet.edgeClearance - kMarkThickness;
    const double endRoom = top - sheet.edgeClearance - kMarkThickness;
    // Every cut line is marked where it leaves the grid, at both ends.
    for (const double x : cutLines(left, card.width, cellWidth, columns)) {
        addVerticalMark(layout.marks, x, top, -1, endRoom, bleed);
        addVerticalMark(layout.marks, x, bottom, +1, endRoom, bleed);
    }
    for (const double y : cutLines(top, card.height(), cellHeight, rows)) {
        addHorizontalMark(layout.marks, MarkKind::cut, y, left, -1, sideRoom, bleed);
        addHorizontalMark(layout.marks, MarkKind::cut, y, right, +1, sideRoom, bleed);
    }
    // Fold lines run on through a row, so their two ends are the grid's sides.
    for (int row = 0; row < rows; ++row) {
        for (const double fold : card.folds()) {
            const double y = top + row * cellHeight + fold;
            addHorizontalMark(layout.marks, MarkKind::fold, y, left, -1, sideRoom, bleed);
            addHorizontalMark(layout.marks, MarkKind::fold, y, right, +1, sideRoom, bleed);
        }
    }
    return layout;
}

CardPlace placeCard(int index, int skipped, int slotsPerPage) {
    const int slot = index + skipped;
    return {slot / slotsPerPage, slot % slotsPerPage};
}

int pagesNeeded(int count, int skipped, int slotsPerPage) {
    if (count <= 0) return 0;
    return placeCard(count - 1, skipped, slotsPerPage).page + 1;
}

}  // namespace document
