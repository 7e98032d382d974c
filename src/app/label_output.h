#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "platform/printer_port.h"

// The program that renders a label into a document, found next to cassfold
// first, then where it is installed.
constexpr const char* kRendererName = "cassfold-render";

// The port a run prints its label to, or why it cannot have one.
struct LabelPort {
    std::unique_ptr<PrinterPort> port;  // null when error is set
    std::string error;                  // one line: an unknown format, or the renderer is missing
};

// The port the command line asks for: the printer (-P, or /dev/lp0 when
// nothing is named), the queue (-d), the document (-o), or the printer or
// queue and the document together. A document in escp format is the
// printer bytes in a file; any other goes through the renderer, cropped to
// the label with cut marks.
LabelPort makeLabelPort(const Options& options);
