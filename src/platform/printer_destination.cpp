#include "platform/printer_destination.h"

#include "platform/device_printer_port.h"

namespace {

// Destinations under this folder are devices; a mistyped device name must
// fail rather than leave a stray file in /dev.
constexpr const char* kDeviceFolder = "/dev/";

bool isDevicePath(const std::string& destination) { return destination.rfind(kDeviceFolder, 0) == 0; }

}  // namespace

std::unique_ptr<PrinterPort> makePrinterPort(const std::string& destination) {
    const PathKind kind = isDevicePath(destination) ? PathKind::device : PathKind::file;
    return std::make_unique<DevicePrinterPort>(destination, kind);
}
