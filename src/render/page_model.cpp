/*
 * Works out how dot columns pack into bytes, whether a given dot is set, and how an extent grows.
 */
#include "render/page_model.h"

#include <algorithm>

namespace render {

namespace {

constexpr int kRowsPerByte = 8;

}  // namespace

int bytesPerColumn(int rows) { return rows <= 0 ? 0 : (rows + kRowsPerByte - 1) / kRowsPerByte; }

bool DotBand::dot(int column, int row) const {
    if (column < 0 || column >= columns || row < 0 || row >= rows) return false;
    const std::size_t index =
        static_cast<std::size_t>(column) * static_cast<std::size_t>(bytesPerColumn(rows)) + static_cast<std::size_t>(row / kRowsPerByte);
    // The dots may hold fewer bytes than the columns call for; the missing ones count as blank.
    if (index >= dots.size()) return false;
    constexpr int kTopBit = 7;
    // Row 10 is found in the column's second byte, shifted down by 5.
    return (dots[index] >> (kTopBit - row % kRowsPerByte)) & 1;
}

void Extent::add(double addLeft, double addTop, double addRight, double addBottom) {
    // The first rectangle replaces the zeros, which would otherwise pull the extent towards the
    // origin.
    if (empty) {
        left = addLeft;
        top = addTop;
        right = addRight;
        bottom = addBottom;
        empty = false;
        return;
    }
    left = std::min(left, addLeft);
    top = std::min(top, addTop);
    right = std::max(right, addRight);
    bottom = std::max(bottom, addBottom);
}

}  // namespace render
