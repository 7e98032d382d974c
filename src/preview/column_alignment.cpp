#include "preview/column_alignment.h"

#include <algorithm>
#include <cstdint>


namespace {
// The text repeated to fill a row.
constexpr const char* kFill = " ";
// Smallest fill count: the repetition never yields fewer copies than one.
constexpr int kMinimumFill = 1;
}  // namespace

void padRow(String& row) {
    // The count is signed: a row at or past the column width still gets the
    // single copy the repetition always yields. Clamping before narrowing
    // keeps an extremely long row from wrapping into a large positive count.
    const int missing = static_cast<int>(kColumnWidth) - static_cast<int>(row.length());
    const auto count = static_cast<std::int16_t>(std::max(missing, kMinimumFill));
    row = row + String(kFill) * count;
}

void padSideAColumn(LabelSheet& sheet) {
    // Row 0 is the title, which the preview and the title block show on its own line.
    for (int row = 1; row < kRowsPerSide; ++row) padRow(sheet.row(kSideA, row));
}
