#include "app/render/render_program.h"

#include <exception>
#include <iostream>
#include <memory>
#include <new>

#include <unistd.h>

#include "app/render/render_run.h"
#include "app/version.h"
#include "output/file_sink.h"
#include "platform/descriptor_output.h"
#include "platform/input_file.h"
#include "platform/parent_watch.h"
#include "platform/signal_cleanup.h"

int runRenderProgram(int argc, char** argv, const RenderProgram& program) {
    // A signal that ends the run leaves no temporary file behind; run for
    // cassfold, the run also ends when cassfold does (the kernel keeps that
    // request across the card program's hand-over).
    const SignalCleanup cleanup;
    endWithParent();
    // On a terminal a path or font name in a message must not steer it.
    DescriptorOutputBuffer errorBuffer(STDERR_FILENO,
                                       isatty(STDERR_FILENO) == 1 ? ControlBytes::shownSafe : ControlBytes::passed);
    std::ostream err(&errorBuffer);
    err << std::unitbuf;
    try {
        const Expected<RenderOptions> parsed = parseRenderOptions(argc, argv);
        if (!parsed) return kRenderReporter.failUsage(err, parsed.error(), kRenderUsage);
        const RenderOptions& options = *parsed;
        if (options.help) {
            std::cout << renderUsageText();
            return kRenderSuccess;
        }
        if (options.version) {
            std::cout << "cassfold-render " << kVersion << "\n";
            return kRenderSuccess;
        }
        if (const std::optional<int> status = program.before(options, err)) return *status;
        // Before anything is read or created: the output must not be the input itself.
        if (const Expected<void> distinct = checkOutputIsNotInput(options); !distinct) {
            return kRenderReporter.fail(err, distinct.error(), kRenderFailure);
        }
        const Expected<std::unique_ptr<ByteSource>> input = openInputFile(options.input);
        if (!input) {
            return kRenderReporter.fail(err, "cannot read " + inputFileLabel(options.input) + ": " + input.error(), kRenderFailure);
        }
        FileSink output(options.output);
        return program.draw(options, **input, output, err);
    } catch (const std::bad_alloc&) {
        return kRenderReporter.fail(err, "out of memory", kRenderFailure);
    } catch (const std::exception& error) {
        // Nothing else is expected to throw; should it, the run still ends with one line.
        return kRenderReporter.fail(err, error.what(), kRenderFailure);
    }
}
