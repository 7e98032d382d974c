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

PrintOutcome printLabel(const LabelSheet& sheet, Sink& port) {
    printerResetNlq(port);
    sendToPrinter(port, kTopMargin);
    printerEighthInchSpacing(port);
    if (printTitleBlock(sheet, port) == PrintOutcome::titlesTooLong) return PrintOutcome::titlesTooLong;

    // Header and rule at elite pitch, whatever pitch the titles needed.
    printerElite(port);
    printerCancelCondensed(port);
    sendToPrinter(port, kColumnHeader);
    sendToPrinter(port, kColumnRule);

    // Body at elite pitch with condensed on.
    printerCondensed(port);
    sendToPrinter(port, kFirstLineIndent);
    const int rowBound = std::min<int>(std::max<int>(sheet.rowCount, kMinimumRowBound), kRowsPerSide);
    for (int row = kFirstBodyRow; row < rowBound; ++row) {
        // The padded side-A row, then side B's: the bytes of the joined line
        // without building it.
        sendToPrinter(port, sheet.row(kSideA, row).chars());
        sendToPrinter(port, sheet.row(kSideB, row).chars());
        sendToPrinter(port, kLineBreak);
    }

    printerResetNlq(port);
    return PrintOutcome::printed;
}
