#include <iostream>
#include <new>
#include <vector>

#include "app/driver.h"
#include "app/failure.h"
#include "app/options.h"
#include "platform/device_printer_port.h"
#include "platform/posix_console.h"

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

        // The side files keep their places as arguments 1 and 2 after the options are taken out.
        std::vector<std::string> sideArguments{argv[0]};
        sideArguments.insert(sideArguments.end(), options.sideFiles.begin(), options.sideFiles.end());
        std::vector<char*> sideArgv;
        for (std::string& argument : sideArguments) sideArgv.push_back(argument.data());
        sideArgv.push_back(nullptr);

        PosixConsole console;
        DevicePrinterPort printer(options.printer);
        return runCassfold(static_cast<int>(sideArguments.size()), sideArgv.data(), options.answerYes, console,
                           printer);
    } catch (const std::bad_alloc&) {
        return fail(std::cerr, "out of memory");
    }
}
