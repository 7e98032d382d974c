#include "app/render/card_handover.h"

#include <string>
#include <vector>

#include "app/render/render_run.h"
#include "document/card_request.h"
#include "platform/loadable_module.h"
#include "platform/program_replacement.h"

int handOverToCardProgram(int argc, char** argv, std::ostream& err) {
    const std::vector<std::string> places = modulePlaces(document::kCardProgram);
    // The same argv, the name this program was called by first: the card
    // program reads the command line as this one did.
    const std::vector<std::string> arguments(argv, argv + argc);
    const ProgramReplacement failed = replaceProcess(places, arguments);
    std::string reason;
    if (failed.result == ModuleLoad::missing) {
        reason = std::string(document::kCardProgram) + " is not installed";
        if (!places.empty()) reason += " (looked for " + listOfPlaces(places) + ")";
    } else {
        reason = failed.path + ": " + failed.reason;
    }
    return kRenderReporter.fail(err, "cannot draw cards: " + reason, kRenderFailure);
}
