#include "label/label_body.h"

#include <algorithm>

#include "label/printer_commands.h"

namespace {

// Two empty lines between the reset and the titles.
constexpr const char* kTopMargin = "\n\n";
// Ends the title-B line, leaves two empty lines, then heads the two columns.
constexpr const char* kColumnHeader = "\n\n\n       Side A                  Side B\n";
constexpr const char* kColumnRule = "---------------------  -----------------------\n";
// Every body line starts with one space; each line's end carries the next one's.
constexpr const char* kFirstLineIndent = " ";
constexpr const char* kLineBreak = "\n ";
// The label always gets at least rows 1 to 24, so short lists still fill the inlay.
constexpr int kMinimumRowBound = 25;
constexpr int kFirstBodyRow = 1;

}  // namespace

PrintOutcome printLabel(const Label& label, Sink& sink) {
    printerResetNlq(sink);
    sendToPrinter(sink, kTopMargin);
    printerEighthInchSpacing(sink);
    if (printTitleBlock(label, sink) == PrintOutcome::titlesTooLong) return PrintOutcome::titlesTooLong;

    // Header and rule at elite pitch, whatever pitch the titles needed.
    printerElite(sink);
    printerCancelCondensed(sink);
    sendToPrinter(sink, kColumnHeader);
    sendToPrinter(sink, kColumnRule);

    // Body at elite pitch with condensed on.
    printerCondensed(sink);
    sendToPrinter(sink, kFirstLineIndent);
    const int rowBound = std::min<int>(std::max<int>(label.rowCount, kMinimumRowBound), kRowsPerSide);
    for (int row = kFirstBodyRow; row < rowBound; ++row) {
        // The padded side-A row, then side B's: the bytes of the joined line
        // without building it.
        sendToPrinter(sink, label.row(kSideA, row).chars());
        sendToPrinter(sink, label.row(kSideB, row).chars());
        sendToPrinter(sink, kLineBreak);
    }

    printerResetNlq(sink);
    return PrintOutcome::printed;
}
