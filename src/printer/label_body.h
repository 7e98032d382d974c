#pragma once

#include "platform/console.h"
#include "platform/printer_port.h"

// Prints the whole label: reset, title block, column header and rule, at least
// 24 body lines of side A beside side B, closing reset. When the title block
// refuses too-long titles, stops right after the opening commands and returns
// false; true otherwise.
bool printLabel(PrinterPort& port, Console& console);
