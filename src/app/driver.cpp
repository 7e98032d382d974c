#include "app/driver.h"

#include <ostream>
#include <string>

#include "app/failure.h"
#include "input/side_file_selection.h"
#include "preview/column_alignment.h"
#include "preview/preview.h"
#include "printer/label_body.h"

namespace {

// Asks, or takes the answer from the command line; the preview is shown either way.
int confirm(bool answerYes, Console& console) {
    if (!answerYes) return previewAndConfirm(console);
    writePreview(console);
    console.out() << "\n\n";
    return 1;
}

}  // namespace

int runCassfold(int argc, char** argv, bool answerYes, Console& console, PrinterPort& printer) {
    console.out() << "cassfold program version " << kVersion << "\n";

    const int sideWithoutName = selectSideFiles(argc, argv, console);
    if (sideWithoutName != kAllSidesRead) {
        return fail(console.err(), "no file name given for side " + std::to_string(sideWithoutName) + ": input ended");
    }
    padSideAColumn();

    const int answer = confirm(answerYes, console);
    if (answer == kNoAnswer) return fail(console.err(), "no answer given: input ended");
    if (answer == 0) return kExitSuccess;

    const bool complete = printLabel(printer, console);
    console.out() << std::flush;
    // Delivery is checked even after the too-long titles: the bytes sent
    // before that refusal must still reach the destination.
    if (!printer.finish()) return fail(console.err(), printer.error());
    return complete ? kExitSuccess : kExitFailure;
}
