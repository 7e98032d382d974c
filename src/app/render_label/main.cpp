// cassfold-render-label: the label half of cassfold-render, which runs it in
// its own place for every run but a card's: it draws ESC/P streams with
// cairo, and never loads Pango.

#include <optional>

#include "app/render/render_program.h"
#include "app/render/render_status.h"
#include "app/render_label/calibration_run.h"
#include "app/render_label/label_run.h"
#include "draw/font_libraries.h"

int main(int argc, char** argv) {
    return runRenderProgram(
        argc, argv,
        {[](const RenderOptions& options, std::ostream& err) -> std::optional<int> {
             if (options.card.wanted) {
                 return kRenderReporter.failUsage(err, "this program draws labels only; leave out --card", kExitUsage);
             }
             return std::nullopt;
         },
         [](const RenderOptions& options, ByteSource& input, Sink& sink, std::ostream& err) {
             const draw::FontLibraries libraries;
             return runLabelRender(options, input, sink, err);
         },
         [](const RenderOptions& options, Sink& sink, std::ostream& err) {
             const draw::FontLibraries libraries;
             return runCalibrationRender(options, sink, err);
         }});
}
