/*
 * Lets a drawing run inside a module loaded at run time. drawWithModule opens the module, packs
 * the options into a DrawingJob with drawingJob and returns what the module's draw function
 * returns. renderOptionsOf is the way back, from a job to RenderOptions. A field added to the job
 * has to be handled in both directions, or it is lost on the way.
 */
#include "app/render/drawing_module.h"

#include <dlfcn.h>

#include <ostream>
#include <vector>

#include "app/render/render_status.h"
#include "platform/shared_object.h"

namespace {

// The module stays mapped to the end: the libraries it holds may leave
// per-thread destructors and font caches behind.
constexpr int kModuleFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

}  // namespace

// The job owns no text: its pointers lead into options, which must outlive it and stay unchanged
// meanwhile. A null pointer says that an optional value was not given.
DrawingJob drawingJob(const RenderOptions& options) {
    return DrawingJob{
        .input = options.input.c_str(),
        .output = options.output.c_str(),
        .format = options.format.c_str(),
        .dpi = options.dpi,
        .font = options.fontGiven ? options.font.c_str() : nullptr,
        .crop = options.crop,
        .margin = options.margin,
        .look = options.look,
        .pins = options.pins,
        .paper = options.paper,
        .pageLength = options.pageLength,
        .codePage = options.codePage,
        .shape = options.card.shape,
        .sheet = options.card.sheet,
        .sheetGiven = options.card.sheetGiven,
        .start = options.card.start,
        .link = options.card.link ? options.card.link->c_str() : nullptr,
        .calibration = options.calibration,
        .duplex = options.duplex,
        .queue = options.queue ? options.queue->c_str() : nullptr,
        .printerProfile = options.printerProfile ? options.printerProfile->c_str() : nullptr,
        .noCorrection = options.noCorrection,
        .cover = options.card.cover ? options.card.cover->c_str() : nullptr,
    };
}

// Copies the texts, so the result no longer depends on the job. input, output and format must not
// be null, since a std::string cannot be built from a null pointer; the other texts are tested
// first.
RenderOptions renderOptionsOf(const DrawingJob& job) {
    RenderOptions options;
    options.input = job.input;
    options.output = job.output;
    options.format = job.format;
    options.dpi = job.dpi;
    // fontGiven is not in the job but is read from the pointer. With null, the font stays as
    // RenderOptions sets it.
    if (job.font != nullptr) {
        options.font = job.font;
        options.fontGiven = true;
    }
    options.crop = job.crop;
    options.margin = job.margin;
    options.look = job.look;
    options.pins = job.pins;
    options.paper = job.paper;
    options.pageLength = job.pageLength;
    options.codePage = job.codePage;
    options.card.shape = job.shape;
    options.card.sheet = job.sheet;
    options.card.sheetGiven = job.sheetGiven;
    options.card.start = job.start;
    // Assigned only when present, so that a missing link stays unset and does not become an empty
    // one. The queue, profile and cover below follow the same rule.
    if (job.link != nullptr) options.card.link = job.link;
    options.calibration = job.calibration;
    options.duplex = job.duplex;
    if (job.queue != nullptr) options.queue = job.queue;
    if (job.printerProfile != nullptr) options.printerProfile = job.printerProfile;
    options.noCorrection = job.noCorrection;
    if (job.cover != nullptr) options.card.cover = job.cover;
    return options;
}

// draws is the noun for the message, as in "cannot draw cards: ...". Each failure before the call
// only sets reason, and all of them leave through the one report at the end.
int drawWithModule(const char* file, const char* draws, const RenderOptions& options, std::ostream& err) {
    const std::vector<std::string> places = modulePlaces(file);
    const OpenedModule module = openModule(places, kModuleFlags);
    std::string reason;
    if (module.result == ModuleLoad::missing) {
        reason = std::string(file) + " is not installed";
        if (!places.empty()) reason += " (looked for " + listOfPlaces(places) + ")";
    } else if (module.result == ModuleLoad::unusable) {
        reason = module.path + ": " + module.reason;
    } else if (const auto draw = reinterpret_cast<DrawFunction>(::dlsym(module.handle, kDrawSymbol))) {
        // The job lives just for this call, so the module must not keep its pointers after
        // returning.
        const DrawingJob job = drawingJob(options);
        return draw(&job);
    } else {
        // The module loaded but does not export kDrawSymbol, so the message names the file that
        // was found.
        reason = module.path + ": no " + kDrawSymbol + " in it";
    }
    return kRenderReporter.fail(err, std::string("cannot draw ") + draws + ": " + reason, kExitFailure);
}
