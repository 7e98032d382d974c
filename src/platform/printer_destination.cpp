/*
 * Builds the printer port that fits a kind of destination and hands its ownership to the caller as
 * a PrinterPort. For a plain destination the text alone decides how it is treated, without a look
 * at the file system.
 */
#include "platform/printer_destination.h"

#include <unistd.h>

#include <utility>

#include "platform/device_printer_port.h"
#include "platform/helper_printer_port.h"
#include "platform/module_print_service.h"
#include "platform/queue_printer_port.h"
#include "platform/tee_printer_port.h"

namespace {

// Destinations under this folder are devices; a mistyped device name must
// fail rather than leave a stray file in /dev.
constexpr const char* kDeviceFolder = "/dev/";

// Searching backwards from position 0 can match only at the start: "/dev/usb/lp0" is a device,
// "/tmp/dev/lp0" a file.
bool isDevicePath(const std::string& destination) { return destination.rfind(kDeviceFolder, 0) == 0; }

PathKind pathKind(const std::string& destination) {
    if (destination == kStandardOutputDestination) return PathKind::standardOutput;
    return isDevicePath(destination) ? PathKind::device : PathKind::file;
}

}  // namespace

std::unique_ptr<PrinterPort> makePrinterPort(const std::string& destination) {
    return std::make_unique<DevicePrinterPort>(destination, pathKind(destination));
}

std::unique_ptr<PrinterPort> makeQueuePort(const std::string& queue, QueueDocument document) {
    return std::make_unique<QueuePrinterPort>(queue, document, std::make_unique<ModulePrintService>());
}

std::unique_ptr<PrinterPort> makeRenderPort(const std::string& path, std::vector<std::string> arguments,
                                            const std::string& document) {
    return std::make_unique<HelperPrinterPort>(path, std::move(arguments), document);
}

std::unique_ptr<PrinterPort> makeTeePort(std::vector<std::unique_ptr<PrinterPort>> ports) {
    return std::make_unique<TeePrinterPort>(std::move(ports));
}

// F_OK asks only whether the path can be reached and exists, so true does not mean that it may be
// opened for writing.
bool devicePresent(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }
