#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/printer_port.h"
#include "platform/queue_module.h"

// The -P destination that stands for standard output.
constexpr const char* kStandardOutputDestination = "-";

// The port that receives the label for a -P destination: "-" is standard
// output; a path under /dev/ is a device that must already exist; any other
// path is a file, created or truncated. Nothing is opened until the first
// byte is written.
std::unique_ptr<PrinterPort> makePrinterPort(const std::string& destination);
// The port for a -d destination: the CUPS queue of that name, or the user's
// default queue when it is empty, through the print-queue module. Nothing is
// loaded or looked up until the label is finished.
std::unique_ptr<PrinterPort> makeQueuePort(const std::string& queue, QueueDocument document);
// The port that renders the label into the file document: the bytes go to
// the renderer program at path, started with arguments at the first byte.
std::unique_ptr<PrinterPort> makeRenderPort(const std::string& path, std::vector<std::string> arguments,
                                            const std::string& document);
// One port that feeds every one of ports, for a label that goes to more than one place.
std::unique_ptr<PrinterPort> makeTeePort(std::vector<std::unique_ptr<PrinterPort>> ports);
// Whether anything is at the device path (for telling the user early that
// the default printer is not there).
bool devicePresent(const std::string& path);
