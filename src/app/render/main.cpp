// cassfold-render: reads the command line, answers --help, --version and a
// wrong command line itself, and hands every other run to the program that
// draws it, so that it starts with the C library alone and no run loads a
// drawing library it does not use.

#include <string>
#include <vector>

#include "app/render/program_handover.h"
#include "app/render/render_program.h"

int main(int argc, char** argv) {
    return withRenderMessages([argc, argv](std::ostream& err) {
        // The words as given: reading the options reorders argv, and the
        // drawing program reads the command line the user wrote.
        const std::vector<std::string> arguments(argv, argv + argc);
        const std::expected<RenderOptions, int> read = readRenderCommandLine(argc, argv, err);
        if (!read) return read.error();
        // Signals keep their own actions until then: nothing is made before
        // the hand-over, and the drawing program sets up its own clean-up
        // and its end with cassfold.
        return handOverTo(read->card.wanted ? kCardDrawing : kLabelDrawing, arguments, err);
    });
}
