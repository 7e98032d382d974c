/*
 * Carries the steps around a drawing: the error stream, the answers to --help and --version, the
 * check that output and input differ, the choice of a printer's correction, and the frame a module
 * draws in. The main program reads and checks the command line through these functions;
 * runDrawingJob then rebuilds the options from the job, opens input and output and passes them to
 * the module's steps. Messages go through the stream withRenderMessages makes, and failures come
 * back as exit statuses.
 */
#include "app/render/render_program.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

#include "app/render/render_status.h"
#include "app/version.h"
#include "output/destination.h"
#include "output/file_sink.h"
#include "platform/file_writing.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/signals.h"

int withRenderMessages(const std::function<int(std::ostream& err)>& body) {
    // On a terminal a path or font name in a message must not steer it.
    DescriptorOutputBuffer errorBuffer(STDERR_FILENO,
                                       isatty(STDERR_FILENO) == 1 ? ControlBytes::shownSafe : ControlBytes::passed);
    // The stream and its buffer last only for this call, so body must not keep err. With unitbuf
    // each message is written at once instead of waiting for a flush.
    std::ostream err(&errorBuffer);
    err << std::unitbuf;
    return runProgram(kRenderReporter, err, [&] { return body(err); });
}

namespace {

// Writes text to standard output as the whole answer: one that does not
// reach it (a full disk, a closed standard output) fails the run.
int answerWith(const std::string& text, std::ostream& err) {
    // Cleared first, because a stream can fail without setting errno and an old value would then
    // be reported as the reason. The flush brings a write failure out here, while it can still
    // change the exit status.
    errno = 0;
    std::cout << text << std::flush;
    if (std::cout) return kExitSuccess;
    const int reason = errno;
    return kRenderReporter.fail(err, reason != 0 ? std::string("write error: ") + std::strerror(reason) : "write error",
                                kExitFailure);
}

}  // namespace

// The unexpected side means "the run is over", not "it failed": after --help or --version it holds
// the status of the answer, normally success. A parsing error is reported ahead of either.
std::expected<RenderOptions, int> readRenderCommandLine(int argc, char** argv, std::ostream& err) {
    std::expected<RenderOptions, std::string> parsed = parseRenderOptions(argc, argv);
    if (!parsed) return std::unexpected(kRenderReporter.failUsage(err, parsed.error(), kExitUsage));
    if (parsed->help) return std::unexpected(answerWith(renderUsageText(), err));
    if (parsed->version) return std::unexpected(answerWith(std::string("cassfold-render ") + kVersion + "\n", err));
    return std::move(*parsed);
}

std::expected<void, std::string> checkOutputIsNotInput(const RenderOptions& options) {
    if (options.output == kStandardStreamName) return {};
    const std::optional<FileIdentity> output = identityOfPath(options.output);
    // Needed for the comparison below: two empty optionals are equal, so an output and an input
    // both without an identity would pass for the same file.
    if (!output) return {};
    std::optional<FileIdentity> input;
    if (options.input == kStandardStreamName) {
        // Redirected input has no name here, but its descriptor has an identity, so "-o a < a" is
        // caught.
        struct stat info {};
        if (::fstat(STDIN_FILENO, &info) == 0) input = identityOf(info);
    } else {
        input = identityOfPath(options.input);
    }
    if (input != output) return {};
    // Both names lead to the file, so the one the user gave for the output names it.
    return std::unexpected("will not write over input file " + options.output);
}

document::PrinterCorrection chosenCorrection(const RenderOptions& options, std::ostream& err) {
    if (options.noCorrection) return {};
    // A named profile wins over the queue: the page can go to one queue with another's correction.
    const std::optional<std::string> profile = options.printerProfile ? options.printerProfile : options.queue;
    if (!profile) return {};
    const std::optional<std::string> path = document::printerProfilesPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    // A missing path or entry is worth a warning only when --printer-profile asked for it; with -d
    // alone the page is drawn uncorrected in silence. A profiles file that gives an error is
    // reported in both cases.
    const bool asked = options.printerProfile.has_value();
    constexpr const char* kWithout = "; drawn without correction";
    if (!path) {
        if (asked) kRenderReporter.warn(err, "no printers.ini without XDG_CONFIG_HOME or HOME" + std::string(kWithout));
        return {};
    }
    const document::ProfilesReading reading = document::readProfilesFile(*path);
    if (!reading.error.empty()) {
        kRenderReporter.warn(err, reading.error + kWithout);
        return {};
    }
    const auto found = reading.profiles.find(*profile);
    if (found != reading.profiles.end()) return found->second;
    if (asked) kRenderReporter.warn(err, "no correction for '" + *profile + "' in " + *path + kWithout);
    return {};
}

int runDrawingJob(const DrawingJob& job, const DrawSteps& steps) {
    // A signal that ends the run leaves no temporary file of the module's behind.
    const SignalCleanup cleanup;
    return withRenderMessages([&](std::ostream& err) {
        const RenderOptions options = renderOptionsOf(job);
        if (options.calibration) {
            // drawPage may be left empty by a module that has no calibration page.
            if (!steps.drawPage) return kRenderReporter.fail(err, "this module draws no calibration page", kExitFailure);
            if (!options.queue) {
                FileSink output(options.output);
                return steps.drawPage(options, output, err);
            }
            const std::unique_ptr<Sink> queue = makeQueueSink(*options.queue, QueueDocument::Pdf,
                                                              std::string(calibrationSheet(options).media));
            return steps.drawPage(options, *queue, err);
        }
        // Opened before the output's sink is made, so an unreadable input ends the run with no
        // output begun.
        const std::expected<std::unique_ptr<ByteSource>, std::string> input = openInputFile(options.input);
        if (!input) {
            return kRenderReporter.fail(err, "cannot read " + inputFileLabel(options.input) + ": " + input.error(),
                                        kExitFailure);
        }
        FileSink output(options.output);
        return steps.draw(options, **input, output, err);
    });
}
