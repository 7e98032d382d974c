// cassfold-label.so: the label half of cassfold-render, which loads it for
// every run but a card's. It draws ESC/P streams with cairo and never loads Pango.

#include "app/render/drawing_module.h"
#include "app/render/render_program.h"
#include "app/render_label/calibration_run.h"
#include "app/render_label/label_run.h"
#include "draw/font_libraries.h"

extern "C" __attribute__((visibility("default"))) int cassfold_draw_v1(const DrawingJob* job) {
    return runDrawingJob(*job, {[](const RenderOptions& options, ByteSource& input, Sink& sink, std::ostream& err) {
                                    const draw::FontLibraries libraries;
                                    return runLabelRender(options, input, sink, err);
                                },
                                [](const RenderOptions& options, Sink& sink, std::ostream& err) {
                                    const draw::FontLibraries libraries;
                                    return runCalibrationRender(options, sink, err);
                                }});
}
