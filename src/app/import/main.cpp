#include <exception>
#include <iostream>
#include <new>

#include "app/import/import_options.h"
#include "app/import/import_run.h"
#include "app/version.h"
#include "import/taglib_tag_reader.h"
#include "platform/error_capture.h"
#include "platform/posix_file_system.h"

namespace {

// Writes text to standard output; a write error is the run's failure.
int show(const std::string& text) {
    std::cout << text << std::flush;
    if (!std::cout) return kImportReporter.fail(std::cerr, "write error", kImportFailure);
    return kImportSuccess;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::expected<ImportOptions, std::string> parsed = parseImportOptions(argc, argv);
        if (!parsed) return kImportReporter.failUsage(std::cerr, parsed.error(), kImportUsage);
        const ImportOptions& options = *parsed;
        if (options.help) return show(importUsageText());
        if (options.version) return show(std::string("cassfold-import ") + kVersion + "\n");
        PosixFileSystem files;
        TagLibTagReader audio;
        DescriptorErrorCapture libraryMessages;
        return runImport(options, ImportServices{files, audio, libraryMessages}, std::cerr);
    } catch (const std::bad_alloc&) {
        return kImportReporter.fail(std::cerr, "out of memory", kImportFailure);
    } catch (const std::exception& error) {
        // Nothing else is expected to throw; should it, the run still ends with one line.
        return kImportReporter.fail(std::cerr, error.what(), kImportFailure);
    }
}
