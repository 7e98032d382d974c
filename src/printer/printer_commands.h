#pragma once

#include <cstdint>

#include "platform/printer_port.h"

// Sends the bytes of text up to its NUL to the port unchanged; a null or empty text sends nothing.
void sendToPrinter(PrinterPort& port, const char* text);
// Switches double-height characters on (n = 1) or off (n = 0); n is sent as one raw byte, whatever its value.
void printerDoubleHeight(PrinterPort& port, std::uint8_t n);
// Selects elite pitch, 12 characters per inch.
void printerElite(PrinterPort& port);
// Switches condensed printing on.
void printerCondensed(PrinterPort& port);
// Switches condensed printing off.
void printerCancelCondensed(PrinterPort& port);
// Sets the line spacing to 1/8 inch.
void printerEighthInchSpacing(PrinterPort& port);
// Initialises the printer, selects letter quality and feeds one line.
void printerResetNlq(PrinterPort& port);
