#pragma once

#include <memory>
#include <string>

#include "platform/printer_port.h"

// The port that receives the label for a -P destination: a path under /dev/
// is a device that must already exist; any other path is a file, created or
// truncated. Nothing is opened until the first byte is written.
std::unique_ptr<PrinterPort> makePrinterPort(const std::string& destination);
