// cassfold-render-card: the card half of cassfold-render, which runs it in
// its own place for --card, so that only card runs load Pango.

#include <optional>

#include "app/render/render_program.h"
#include "app/render/render_status.h"
#include "app/render_card/card_run.h"
#include "draw/font_libraries.h"

int main(int argc, char** argv) {
    return runRenderProgram(
        argc, argv,
        {[](const RenderOptions& options, std::ostream& err) -> std::optional<int> {
             if (!options.card.wanted) {
                 return kRenderReporter.failUsage(err, "this program draws cards only; give --card", kExitUsage);
             }
             return std::nullopt;
         },
         [](const RenderOptions& options, ByteSource& input, Sink& sink, std::ostream& err) {
             // Pango sorts fonts in worker threads that may outlive the drawing,
             // so the caches are left to the end of the process.
             const draw::FontLibraries libraries(draw::CacheRelease::kept);
             return runCardRender(options, input, sink, err);
         },
         // A card run always reads its tapes: before refuses --calibration, which comes without --card.
         nullptr});
}
