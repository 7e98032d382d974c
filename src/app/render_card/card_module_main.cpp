// cassfold-card.so: the card half of cassfold-render, which loads it for
// --card, so that only card runs load Pango.

#include "app/render/drawing_module.h"
#include "app/render/render_program.h"
#include "app/render_card/card_run.h"
#include "draw/font_libraries.h"

extern "C" __attribute__((visibility("default"))) int cassfold_draw_v1(const DrawingJob* job) {
    // A card run always reads its tapes: --calibration comes without --card.
    return runDrawingJob(*job, {[](const RenderOptions& options, ByteSource& input, Sink& sink, std::ostream& err) {
                                    // Pango sorts fonts in worker threads that may outlive the drawing,
                                    // so the caches are left to the end of the process.
                                    const draw::FontLibraries libraries(draw::CacheRelease::kept);
                                    return runCardRender(options, input, sink, err);
                                },
                                nullptr});
}
