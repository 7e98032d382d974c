#include <iostream>
#include <memory>
#include <new>
#include <string>

#include "app/driver.h"
#include "app/failure.h"
#include "app/label_output.h"
#include "app/options.h"
#include "app/version.h"
#include "platform/posix_console.h"
#include "platform/posix_side_file_source.h"
#include "platform/printer_destination.h"

namespace {

// Said before the preview when the user named no destination and the default printer is not there.
constexpr const char* kNoDefaultPrinter = "no printer at /dev/lp0; use -P DEVICE, -d QUEUE or -o label.pdf";

// The early word that the run, as asked for, is bound to fail at the end.
std::string destinationNotice(const Options& options) {
    const bool destinationGiven = options.printerNamed || options.queue || options.output;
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

        // Known before any dialogue: a document whose format cannot be told, or that nothing can render.
        const LabelPort label = makeLabelPort(options);
        if (!label.error.empty()) return fail(std::cerr, label.error);

        // When the label itself goes to standard output, the dialogue must not mix into it.
        const bool labelOnStandardOutput = options.printer == kStandardOutputDestination || options.output == kStandardOutput;
        PosixConsole console(labelOnStandardOutput ? DialogueStream::standardError : DialogueStream::standardOutput);
        PosixSideFileSource files;
        return runCassfold(options.sideFiles, options.answerYes, options.charset, files, console, *label.port,
                           destinationNotice(options));
    } catch (const std::bad_alloc&) {
        return fail(std::cerr, "out of memory");
    }
}
