#pragma once
// The ESC/P commands the label is printed with, sent to a sink.

#include <cstdint>

#include "output/sink.h"

// Sends the bytes of text up to its NUL to the sink unchanged; a null or empty text sends nothing.
void sendToPrinter(Sink& sink, const char* text);
// Switches double-height characters on (n = 1) or off (n = 0); n is sent as one raw byte, whatever its value.
void printerDoubleHeight(Sink& sink, std::uint8_t n);
// Selects elite pitch, 12 characters per inch.
void printerElite(Sink& sink);
// Switches condensed printing on.
void printerCondensed(Sink& sink);
// Switches condensed printing off.
void printerCancelCondensed(Sink& sink);
// Sets the line spacing to 1/8 inch.
void printerEighthInchSpacing(Sink& sink);
// Initialises the printer, selects letter quality and feeds one line.
void printerResetNlq(Sink& sink);
