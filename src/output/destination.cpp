/*
 * Builds the sinks that output can go to and hands each back as a plain Sink, so callers need not
 * know the concrete types. Printer output is a single sink type whose opening mode is chosen from
 * the destination's text alone. A rendered print to a queue joins two of the other sinks through a
 * document in a temporary folder.
 */
#include "output/destination.h"

#include <utility>

#include "output/device_sink.h"
#include "output/file_sink.h"
#include "output/helper_sink.h"
#include "output/module_print_service.h"
#include "output/queue_sink.h"
#include "output/rendered_queue_sink.h"
#include "output/tee_sink.h"
#include "platform/file_writing.h"
#include "platform/files.h"

namespace {

// Destinations under this folder are devices; a mistyped device name must
// fail rather than leave a stray file in /dev.
constexpr const char* kDeviceFolder = "/dev/";
// The rendered document's name inside its temporary folder, on its way to a queue.
constexpr const char* kQueueDocumentName = "label.pdf";
// The renderer's option that names the document it writes.
constexpr const char* kRendererOutputOption = "-o";

// A match at position 0 only: "/dev/lp0" counts as a device, "/tmp/dev/lp0" does not.
bool isDevicePath(const std::string& destination) { return destination.rfind(kDeviceFolder, 0) == 0; }

PrinterOpening printerOpening(const std::string& destination) {
    if (destination == kStandardStreamName) return PrinterOpening::standardOutput;
    return isDevicePath(destination) ? PrinterOpening::device : PrinterOpening::file;
}

}  // namespace

std::unique_ptr<Sink> makePrinterSink(const std::string& destination) {
    return std::make_unique<DeviceSink>(destination, printerOpening(destination));
}

std::unique_ptr<Sink> makeFileSink(const std::string& path) { return std::make_unique<FileSink>(path); }

std::unique_ptr<Sink> makeQueueSink(const std::string& queue, QueueDocument document, const std::string& media) {
    return std::make_unique<QueueSink>(queue, document, std::make_unique<ModulePrintService>(), media);
}

std::unique_ptr<Sink> makeRenderSink(const std::string& path, std::vector<std::string> arguments,
                                     const std::string& document, const std::string& signature) {
    return std::make_unique<HelperSink>(path, std::move(arguments), document, signature);
}

// The folder is made first, so a failure there returns its reason before any sink exists.
std::expected<std::unique_ptr<Sink>, std::string> makeRenderedQueueSink(const std::string& path, std::vector<std::string> arguments,
                                                      const std::string& queue, const std::string& media,
                                                      const std::string& signature) {
    std::expected<PrivateFolder, std::string> folder = PrivateFolder::make();
    if (!folder) return std::unexpected(folder.error());
    // The renderer's output option, the render sink and the joined sink must all name this same
    // path. It is copied out as a string before the folder is moved away.
    const std::string document = folder->pathOf(kQueueDocumentName);
    arguments.push_back(kRendererOutputOption);
    arguments.push_back(document);
    // The joined sink takes over the folder along with both sinks, so the folder outlasts this
    // call, as the document is written and queued only later.
    return std::unique_ptr<Sink>(std::make_unique<RenderedQueueSink>(
        makeRenderSink(path, std::move(arguments), document, signature), makeQueueSink(queue, QueueDocument::Pdf, media),
        std::move(*folder), document));
}

std::unique_ptr<Sink> makeTeeSink(std::vector<std::unique_ptr<Sink>> sinks) {
    return std::make_unique<TeeSink>(std::move(sinks));
}

bool devicePresent(const std::string& path) { return pathExists(path); }
