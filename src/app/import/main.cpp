/*
 * Entry point of the import program: it parses the command line, answers help or version, and
 * otherwise runs either the album lookup or the import from sources. Both share one file system
 * object and one error stream, and the status they return goes back through runProgram.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include <unistd.h>

#include "app/import/import_options.h"
#include "app/import/import_run.h"
#include "app/import/lookup_run.h"
#include "app/version.h"
#include "import/curl_web_client.h"
#include "import/taglib_tag_reader.h"
#include "platform/error_capture.h"
#include "platform/file_system.h"
#include "platform/file_writing.h"
#include "platform/process.h"

namespace {

// Writes text to standard output; a write error is the run's failure.
int show(const std::string& text, std::ostream& err) {
    // Cleared so that an errno left by an earlier call is not reported as the reason for this
    // write.
    errno = 0;
    // The flush forces the write now, so a full disk, say, shows in the stream's state tested
    // next.
    std::cout << text << std::flush;
    if (std::cout) return kExitSuccess;
    // Saved before the message is built, since later calls may change errno.
    const int reason = errno;
    return kImportReporter.fail(err, reason != 0 ? std::string("write error: ") + std::strerror(reason) : "write error",
                                kExitFailure);
}

}  // namespace

int main(int argc, char** argv) {
    // On a terminal a file name or a playlist's entry in a message must not
    // steer it: control bytes are shown in backslash notation.
    DescriptorOutputBuffer errorBuffer(STDERR_FILENO,
                                       isatty(STDERR_FILENO) == 1 ? ControlBytes::shownSafe : ControlBytes::passed);
    std::ostream err(&errorBuffer);
    // Hands each output on to errorBuffer at once, so messages do not wait for the end of the run.
    err << std::unitbuf;
    return runProgram(kImportReporter, err, [&] {
        const std::expected<ImportOptions, std::string> parsed = parseImportOptions(argc, argv);
        if (!parsed) return kImportReporter.failUsage(err, parsed.error(), kExitUsage);
        const ImportOptions& options = *parsed;
        if (options.help) return show(importUsageText(), err);
        if (options.version) return show(std::string("cassfold-import ") + kVersion + "\n", err);
        PosixFileSystem files;
        if (options.looksUp()) {
            WebLimits limits;
            limits.totalSeconds = options.timeoutSeconds;
            // Connecting may not outlast the whole request: a total shorter than the default
            // connect limit lowers that limit too, and a longer one leaves it alone.
            limits.connectSeconds = std::min(limits.connectSeconds, options.timeoutSeconds);
            CurlWebClient web(limits);
            SteadyWaitClock clock;
            return runLookup(options, LookupServices{files, web, clock}, std::cout, err);
        }
        TagLibTagReader audio;
        DescriptorErrorCapture libraryMessages;
        return runImport(options, ImportServices{files, audio, libraryMessages}, err);
    });
}
