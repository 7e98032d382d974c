#include <iostream>
#include <memory>
#include <new>

#include "app/driver.h"
#include "app/failure.h"
#include "app/options.h"
#include "app/version.h"
#include "platform/posix_console.h"
#include "platform/posix_side_file_source.h"
#include "platform/printer_destination.h"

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

        PosixConsole console;
        PosixSideFileSource files;
        const std::unique_ptr<PrinterPort> printer = makePrinterPort(options.printer);
        return runCassfold(options.sideFiles, options.answerYes, files, console, *printer);
    } catch (const std::bad_alloc&) {
        return fail(std::cerr, "out of memory");
    }
}
