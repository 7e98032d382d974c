#include <optional>

#include "app/render/card_handover.h"
#include "app/render/render_program.h"
#include "app/render/render_run.h"
#include "draw/font_libraries.h"

int main(int argc, char** argv) {
    return runRenderProgram(
        argc, argv,
        {[argc, argv](const RenderOptions& options, std::ostream& err) -> std::optional<int> {
             // Cards are drawn by a program of their own, so that a label's run never loads Pango.
             if (options.card.wanted) return handOverToCardProgram(argc, argv, err);
             return std::nullopt;
         },
         [](const RenderOptions& options, ByteSource& input, Sink& output, std::ostream& err) {
             const draw::FontLibraries libraries;
             return runRender(options, input, output, err);
         }});
}
