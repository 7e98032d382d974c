#include <algorithm>
#include <iostream>

#include "app/import/import_options.h"
#include "app/import/import_run.h"
#include "app/import/lookup_run.h"
#include "app/version.h"
#include "import/curl_web_client.h"
#include "import/taglib_tag_reader.h"
#include "platform/error_capture.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace {

// Writes text to standard output; a write error is the run's failure.
int show(const std::string& text) {
    std::cout << text << std::flush;
    if (!std::cout) return kImportReporter.fail(std::cerr, "write error", kExitFailure);
    return kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
    return runProgram(kImportReporter, std::cerr, [&] {
        const std::expected<ImportOptions, std::string> parsed = parseImportOptions(argc, argv);
        if (!parsed) return kImportReporter.failUsage(std::cerr, parsed.error(), kExitUsage);
        const ImportOptions& options = *parsed;
        if (options.help) return show(importUsageText());
        if (options.version) return show(std::string("cassfold-import ") + kVersion + "\n");
        PosixFileSystem files;
        if (options.looksUp()) {
            WebLimits limits;
            limits.totalSeconds = options.timeoutSeconds;
            limits.connectSeconds = std::min(limits.connectSeconds, options.timeoutSeconds);
            CurlWebClient web(limits);
            SteadyWaitClock clock;
            return runLookup(options, LookupServices{files, web, clock}, std::cout, std::cerr);
        }
        TagLibTagReader audio;
        DescriptorErrorCapture libraryMessages;
        return runImport(options, ImportServices{files, audio, libraryMessages}, std::cerr);
    });
}
