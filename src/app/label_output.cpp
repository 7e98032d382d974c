#include "app/label_output.h"

#include <utility>
#include <vector>

#include "platform/printer_destination.h"
#include "platform/program_location.h"
#include "render/output_format.h"

namespace {

// Where the renderer is installed; set by the build from its install folders.
constexpr const char* kInstalledFolder = CASSFOLD_INSTALLED_PROGRAM_FOLDER;
// The label is a card to cut out: cropped to what is printed, with cut marks.
constexpr const char* kCrop = "--crop";

std::unique_ptr<PrinterPort> makeDocumentPort(const std::string& output, const std::string& formatOption,
                                              std::string& error) {
    const render::OutputFormat format = render::chooseFormat(formatOption, output, error);
    if (format == render::OutputFormat::unknown) return nullptr;
    if (format == render::OutputFormat::escp) return makePrinterPort(output);
    const std::string nextToProgram = programFolder();
    const std::string renderer = findExecutable(kRendererName, {nextToProgram, kInstalledFolder});
    if (renderer.empty()) {
        error = "cannot render " + output + ": " + kRendererName + " is neither next to cassfold (" + nextToProgram +
                ") nor in " + kInstalledFolder;
        return nullptr;
    }
    return makeRenderPort(renderer, {kCrop, std::string("--format=") + render::formatName(format), "-o", output});
}

}  // namespace

LabelPort makeLabelPort(const Options& options) {
    std::vector<std::unique_ptr<PrinterPort>> ports;
    if (options.queue) {
        ports.push_back(makeQueuePort(*options.queue, QueueDocument::Raw));
    } else if (options.printerNamed || !options.output) {
        ports.push_back(makePrinterPort(options.printer));
    }
    if (options.output) {
        std::string error;
        std::unique_ptr<PrinterPort> document = makeDocumentPort(*options.output, options.format, error);
        if (!document) return {nullptr, error};
        ports.push_back(std::move(document));
    }
    if (ports.size() == 1) return {std::move(ports.front()), ""};
    return {makeTeePort(std::move(ports)), ""};
}
