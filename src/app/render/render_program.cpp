#include "app/render/render_program.h"

#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "app/render/render_status.h"
#include "app/version.h"
#include "output/file_sink.h"
#include "platform/descriptor_output.h"
#include "platform/file_identity.h"
#include "platform/input_file.h"
#include "platform/parent_watch.h"
#include "platform/signal_cleanup.h"

int withRenderMessages(const std::function<int(std::ostream& err)>& body) {
    // On a terminal a path or font name in a message must not steer it.
    DescriptorOutputBuffer errorBuffer(STDERR_FILENO,
                                       isatty(STDERR_FILENO) == 1 ? ControlBytes::shownSafe : ControlBytes::passed);
    std::ostream err(&errorBuffer);
    err << std::unitbuf;
    return runProgram(kRenderReporter, err, [&] { return body(err); });
}

std::expected<RenderOptions, int> readRenderCommandLine(int argc, char** argv, std::ostream& err) {
    std::expected<RenderOptions, std::string> parsed = parseRenderOptions(argc, argv);
    if (!parsed) return std::unexpected(kRenderReporter.failUsage(err, parsed.error(), kExitUsage));
    if (parsed->help) {
        std::cout << renderUsageText();
        return std::unexpected(kExitSuccess);
    }
    if (parsed->version) {
        std::cout << "cassfold-render " << kVersion << "\n";
        return std::unexpected(kExitSuccess);
    }
    return std::move(*parsed);
}

std::expected<void, std::string> checkOutputIsNotInput(const RenderOptions& options) {
    if (options.output == kStandardStreamName) return {};
    const std::optional<FileIdentity> output = identityOfPath(options.output);
    if (!output) return {};
    std::optional<FileIdentity> input;
    if (options.input == kStandardStreamName) {
        struct stat info {};
        if (::fstat(STDIN_FILENO, &info) == 0) input = identityOf(info);
    } else {
        input = identityOfPath(options.input);
    }
    if (input != output) return {};
    // Both names lead to the file, so the one the user gave for the output names it.
    return std::unexpected("will not write over input file " + options.output);
}

int runRenderProgram(int argc, char** argv, const RenderProgram& program) {
    // A signal that ends the run leaves no temporary file behind; run for
    // cassfold, the run also ends when cassfold does.
    const SignalCleanup cleanup;
    endWithParent();
    return withRenderMessages([&](std::ostream& err) {
        const std::expected<RenderOptions, int> read = readRenderCommandLine(argc, argv, err);
        if (!read) return read.error();
        const RenderOptions& options = *read;
        if (const std::optional<int> status = program.before(options, err)) return *status;
        // Before anything is read or created: the output must not be the input itself.
        if (const std::expected<void, std::string> distinct = checkOutputIsNotInput(options); !distinct) {
            return kRenderReporter.fail(err, distinct.error(), kExitFailure);
        }
        const std::expected<std::unique_ptr<ByteSource>, std::string> input = openInputFile(options.input);
        if (!input) {
            return kRenderReporter.fail(err, "cannot read " + inputFileLabel(options.input) + ": " + input.error(),
                                        kExitFailure);
        }
        FileSink output(options.output);
        return program.draw(options, **input, output, err);
    });
}
