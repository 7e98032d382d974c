// cassfold-render-card: the card half of cassfold-render, which runs it in
// its own place for --card, so that only card runs load Pango.

#include <exception>
#include <iostream>
#include <memory>
#include <new>

#include <unistd.h>

#include "app/render/render_options.h"
#include "app/render/render_run.h"
#include "app/render_card/card_run.h"
#include "app/version.h"
#include "draw/font_libraries.h"
#include "output/file_sink.h"
#include "platform/descriptor_output.h"
#include "platform/input_file.h"
#include "platform/parent_watch.h"
#include "platform/signal_cleanup.h"

int main(int argc, char** argv) {
    // As in cassfold-render, whose place it takes: a signal that ends the run
    // leaves no temporary file behind, and the run ends with cassfold's (the
    // kernel keeps that request across the hand-over; run alone, it is made here).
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
        if (!options.card.wanted) {
            return kRenderReporter.failUsage(err, "this program draws cards only; give --card", kRenderUsage);
        }
        // Before anything is read or created: the output must not be the input itself.
        if (const Expected<void> distinct = checkOutputIsNotInput(options); !distinct) {
            return kRenderReporter.fail(err, distinct.error(), kRenderFailure);
        }
        const Expected<std::unique_ptr<ByteSource>> input = openInputFile(options.input);
        if (!input) {
            return kRenderReporter.fail(err, "cannot read " + inputFileLabel(options.input) + ": " + input.error(), kRenderFailure);
        }
        // Pango sorts fonts in worker threads that may outlive the drawing,
        // so the caches are left to the end of the process.
        const draw::FontLibraries libraries(draw::CacheRelease::kept);
        FileSink output(options.output);
        return runCardRender(options, **input, output, err);
    } catch (const std::bad_alloc&) {
        return kRenderReporter.fail(err, "out of memory", kRenderFailure);
    } catch (const std::exception& error) {
        // Nothing else is expected to throw; should it, the run still ends with one line.
        return kRenderReporter.fail(err, error.what(), kRenderFailure);
    }
}
