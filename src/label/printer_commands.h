#pragma once

#include <cstdint>

#include "output/sink.h"

// Sends the bytes of text up to its NUL to the port unchanged; a null or empty text sends nothing.
void sendToPrinter(Sink& port, const char* text);
// Switches double-height characters on (n = 1) or off (n = 0); n is sent as one raw byte, whatever its value.
void printerDoubleHeight(Sink& port, std::uint8_t n);
// Selects elite pitch, 12 characters per inch.
void printerElite(Sink& port);
// Switches condensed printing on.
void printerCondensed(Sink& port);
// Switches condensed printing off.
void printerCancelCondensed(Sink& port);
// Sets the line spacing to 1/8 inch.
void printerEighthInchSpacing(Sink& port);
// Initialises the printer, selects letter quality and feeds one line.
void printerResetNlq(Sink& port);
