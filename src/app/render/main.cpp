// cassfold-render: reads the command line once, answers --help, --version
// and a wrong command line itself, and draws every other run with the
// module for what it draws (see app/render/drawing_module.h), so that it
// starts with the C library alone and no run loads a drawing library it
// does not use.

#include "app/render/drawing_module.h"
#include "app/render/render_program.h"
#include "app/render/render_status.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    // Run for cassfold, the run ends when cassfold does.
    endWithParent();
    return withRenderMessages([argc, argv](std::ostream& err) {
        const std::expected<RenderOptions, int> read = readRenderCommandLine(argc, argv, err);
        if (!read) return read.error();
        const RenderOptions& options = *read;
        // Before anything is read or created: the output must not be the input itself.
        if (const std::expected<void, std::string> distinct = checkOutputIsNotInput(options);
            !options.calibration && !distinct) {
            return kRenderReporter.fail(err, distinct.error(), kExitFailure);
        }
        return options.card.wanted ? drawWithModule(kCardModuleFile, "cards", options, err)
                                   : drawWithModule(kLabelModuleFile, "labels", options, err);
    });
}
