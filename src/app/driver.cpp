#include "app/driver.h"

#include <ostream>
#include <string>

#include "app/failure.h"
#include "input/side_file_selection.h"
#include "preview/column_alignment.h"
#include "preview/preview.h"
#include "printer/label_body.h"

namespace {

// Reports a failure after the dialogue written so far, so that the two
// streams keep their order when they go to the same place.
int failAfterDialogue(Console& console, const std::string& message) {
    console.out() << std::flush;
    return fail(console.err(), message);
}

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
        return failAfterDialogue(console, "no file name given for side " + std::to_string(sideWithoutName) + ": input ended");
    }
    padSideAColumn();

    const int answer = confirm(answerYes, console);
    if (answer == kNoAnswer) return failAfterDialogue(console, "no answer given: input ended");
    if (answer == 0) return kExitSuccess;

    const bool complete = printLabel(printer, console);
    // Delivery is checked even after the too-long titles: the bytes sent
    // before that refusal must still reach the destination.
    if (!printer.finish()) return failAfterDialogue(console, printer.error());
    return complete ? kExitSuccess : kExitFailure;
}
