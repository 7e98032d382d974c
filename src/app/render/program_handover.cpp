/*
 * Replaces the running process with a drawing program. Control comes back only when that failed,
 * and the rest turns the failure into one message and an exit status.
 */
#include "app/render/program_handover.h"

#include <string>
#include <vector>

#include "app/render/render_status.h"
#include "platform/process.h"
#include "platform/shared_object.h"

int handOverTo(const DrawingProgram& program, const std::vector<std::string>& arguments, std::ostream& err) {
    const std::vector<std::string> places = modulePlaces(program.file);
    const ProgramReplacement failed = replaceProcess(places, arguments);
    std::string reason;
    if (failed.result == ModuleLoad::missing) {
        reason = std::string(program.file) + " is not installed";
        // With no places to list, the message ends at "is not installed".
        if (!places.empty()) reason += " (looked for " + listOfPlaces(places) + ")";
    } else {
        reason = failed.path + ": " + failed.reason;
    }
    return kRenderReporter.fail(err, std::string("cannot draw ") + program.draws + ": " + reason, kExitFailure);
}
