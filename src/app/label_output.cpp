#include "app/label_output.h"

#include <utility>
#include <vector>

#include "platform/printer_destination.h"
#include "platform/program_location.h"
#include "platform/rendered_queue_port.h"
#include "document/output_format.h"

namespace {

// Where the renderer is installed; set by the build from its install folders.
constexpr const char* kInstalledFolder = CASSFOLD_INSTALLED_PROGRAM_FOLDER;
// The label is a card to cut out: cropped to what is printed, with cut marks.
constexpr const char* kCrop = "--crop";
// The rendered document's name inside its temporary folder, on its way to a queue.
constexpr const char* kQueueDocumentName = "label.pdf";

// The renderer program's path, or the empty text with error set (saying
// what could not be rendered: what) when it is nowhere to be found.
std::string findRenderer(const std::string& what, std::string& error) {
    const std::string nextToProgram = programFolder();
    const std::string renderer = findExecutable(kRendererName, {nextToProgram, kInstalledFolder});
    if (renderer.empty()) {
        error = "cannot render " + what + ": " + kRendererName + " is neither next to cassfold (" + nextToProgram +
                ") nor in " + kInstalledFolder;
    }
    return renderer;
}

// The rendering arguments for a label written as format to output.
std::vector<std::string> renderArguments(document::OutputFormat format, const std::string& output) {
    return {kCrop, std::string("--format=") + document::formatName(format), "-o", output};
}

std::unique_ptr<PrinterPort> makeDocumentPort(const std::string& output, const std::string& formatOption,
                                              std::string& error) {
    const document::OutputFormat format = document::chooseFormat(formatOption, output, error);
    if (format == document::OutputFormat::unknown) return nullptr;
    if (format == document::OutputFormat::escp) return makePrinterPort(output);
    const std::string renderer = findRenderer(output, error);
    if (renderer.empty()) return nullptr;
    return makeRenderPort(renderer, renderArguments(format, output), output);
}

// The queue's port: the printer bytes as they are, or with --format=pdf the
// rendered label as a PDF, printed at its true size.
std::unique_ptr<PrinterPort> makeQueueDestination(const std::string& queue, const std::string& formatOption,
                                                  std::string& error) {
    if (document::formatNamed(formatOption) != document::OutputFormat::pdf) return makeQueuePort(queue, QueueDocument::Raw);
    const std::string renderer = findRenderer("the label for the print queue", error);
    if (renderer.empty()) return nullptr;
    const std::string folder = makePrivateFolder(error);
    if (folder.empty()) return nullptr;
    const std::string document = folder + "/" + kQueueDocumentName;
    std::unique_ptr<PrinterPort> rendering =
        makeRenderPort(renderer, renderArguments(document::OutputFormat::pdf, document), document);
    return std::make_unique<RenderedQueuePort>(std::move(rendering), makeQueuePort(queue, QueueDocument::Pdf), folder,
                                               document);
}

}  // namespace

LabelPort makeLabelPort(const Options& options) {
    std::vector<std::unique_ptr<PrinterPort>> ports;
    if (options.queue) {
        std::string error;
        std::unique_ptr<PrinterPort> queue = makeQueueDestination(*options.queue, options.format, error);
        if (!queue) return {nullptr, error};
        ports.push_back(std::move(queue));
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
