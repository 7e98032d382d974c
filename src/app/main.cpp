#include <iostream>
#include <memory>
#include <new>
#include <string>

#include "app/driver.h"
#include "app/failure.h"
#include "app/options.h"
#include "app/version.h"
#include "platform/posix_console.h"
#include "platform/posix_side_file_source.h"
#include "platform/printer_destination.h"

namespace {

// Said before the preview when the user named no destination and the default printer is not there.
constexpr const char* kNoDefaultPrinter = "no printer at /dev/lp0; use -P DEVICE, -d QUEUE or -o label.pdf";

// The port the command line asks for.
std::unique_ptr<PrinterPort> makePort(const Options& options) {
    if (options.queue) return makeQueuePort(*options.queue, QueueDocument::Raw);
    return makePrinterPort(options.printer);
}

// The early word that the run, as asked for, is bound to fail at the end.
std::string destinationNotice(const Options& options) {
    const bool destinationGiven = options.printerNamed || options.queue;
    if (destinationGiven || devicePresent(kDefaultPrinter)) return "";
    return kNoDefaultPrinter;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parseOptions(argc, argv);
        if (!options.error.empty()) {
            fail(std::cerr, options.error, kExitUsage);
            std::cerr << "Try 'cassfold --help' for more information.\n";
            return kExitUsage;
        }
        if (options.help) {
            std::cout << usageText();
            return kExitSuccess;
        }
        if (options.version) {
            std::cout << "cassfold " << kVersion << "\n";
            return kExitSuccess;
        }

        // When the label itself goes to standard output, the dialogue must not mix into it.
        const bool labelOnStandardOutput = options.printer == kStandardOutputDestination;
        PosixConsole console(labelOnStandardOutput ? DialogueStream::standardError : DialogueStream::standardOutput);
        PosixSideFileSource files;
        const std::unique_ptr<PrinterPort> printer = makePort(options);
        return runCassfold(options.sideFiles, options.answerYes, options.charset, files, console, *printer,
                           destinationNotice(options));
    } catch (const std::bad_alloc&) {
        return fail(std::cerr, "out of memory");
    }
}
