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

// The renderer program's path, or why it cannot be found (saying what could not be rendered: what).
Expected<std::string> findRenderer(const std::string& what) {
    const std::string nextToProgram = programFolder();
    const std::string renderer = findExecutable(kRendererName, {nextToProgram, kInstalledFolder});
    if (renderer.empty()) {
        return Unexpected("cannot render " + what + ": " + kRendererName + " is neither next to cassfold (" +
                          nextToProgram + ") nor in " + kInstalledFolder);
    }
    return renderer;
}

// The rendering arguments for a label written as format to output.
std::vector<std::string> renderArguments(document::OutputFormat format, const std::string& output) {
    return {kCrop, std::string("--format=") + document::formatName(format), "-o", output};
}

using Port = Expected<std::unique_ptr<PrinterPort>>;

Port makeDocumentPort(const std::string& output, const std::string& formatOption) {
    const Expected<document::OutputFormat> format = document::chooseFormat(formatOption, output);
    if (!format) return Unexpected(format.error());
    if (*format == document::OutputFormat::escp) return makePrinterPort(output);
    const Expected<std::string> renderer = findRenderer(output);
    if (!renderer) return Unexpected(renderer.error());
    return makeRenderPort(*renderer, renderArguments(*format, output), output);
}

// The queue's port: the printer bytes as they are, or with --format=pdf the
// rendered label as a PDF, printed at its true size.
Port makeQueueDestination(const std::string& queue, const std::string& formatOption) {
    if (document::formatNamed(formatOption) != document::OutputFormat::pdf) return makeQueuePort(queue, QueueDocument::Raw);
    const Expected<std::string> renderer = findRenderer("the label for the print queue");
    if (!renderer) return Unexpected(renderer.error());
    std::string error;
    const std::string folder = makePrivateFolder(error);
    if (folder.empty()) return Unexpected(error);
    const std::string document = folder + "/" + kQueueDocumentName;
    std::unique_ptr<PrinterPort> rendering =
        makeRenderPort(*renderer, renderArguments(document::OutputFormat::pdf, document), document);
    return std::unique_ptr<PrinterPort>(std::make_unique<RenderedQueuePort>(
        std::move(rendering), makeQueuePort(queue, QueueDocument::Pdf), folder, document));
}

}  // namespace

Port makeLabelPort(const OutputSettings& output) {
    std::vector<std::unique_ptr<PrinterPort>> ports;
    if (output.queue) {
        Port queue = makeQueueDestination(*output.queue, output.format);
        if (!queue) return queue;
        ports.push_back(std::move(*queue));
    } else if (output.printerNamed || !output.output) {
        ports.push_back(makePrinterPort(output.printer));
    }
    if (output.output) {
        Port document = makeDocumentPort(*output.output, output.format);
        if (!document) return document;
        ports.push_back(std::move(*document));
    }
    if (ports.size() == 1) return std::move(ports.front());
    return makeTeePort(std::move(ports));
}
