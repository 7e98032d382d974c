#include "label/column_alignment.h"

#include <algorithm>
#include <cstdint>

namespace {
// The character that fills a row.
constexpr char kFill = ' ';
// Smallest fill: a row at or past the column width still gains one space.
constexpr int kMinimumFill = 1;
}  // namespace

void padRow(String& row) {
    // The count is worked out in int, so a row at or past the column width
    // gets the minimum fill instead of a negative count; a String never holds
    // more than kMaxLength characters, so the count fits its 16 bits. One
    // buffer for the fill and one for the joined row, however many spaces.
    const int missing = static_cast<int>(kColumnWidth) - static_cast<int>(row.length());
    const auto count = static_cast<std::uint16_t>(std::max(missing, kMinimumFill));
    row += String(kFill, count);
}

void padSideAColumn(Label& label) {
    // Row 0 is the title, which the preview and the title block show on its own line.
    for (int row = 1; row < kRowsPerSide; ++row) padRow(label.row(kSideA, row));
}
