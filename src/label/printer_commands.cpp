#include "label/printer_commands.h"

#include <cstring>

#include "render/escp.h"
#include "label/string.h"

void sendToPrinter(Sink& sink, const char* text) {
    if (text == nullptr) return;
    const std::size_t size = std::strlen(text);
    if (size == 0) return;
    sink.write(text, size);
}

// Each command is built as a text first and then sent like any printed text.

void printerDoubleHeight(Sink& sink, std::uint8_t n) {
    String command;
    command.format("%c%c", escp::kEscape, escp::kDoubleHeight);  // 1B 77: ESC w, switch value follows
    sendToPrinter(sink, command.chars());
    // The switch value goes out on its own: 00 (off) is a NUL and cannot be part of a text.
    const char value = static_cast<char>(n);
    sink.write(&value, 1);
}

void printerElite(Sink& sink) {
    String command;
    command.format("%c%c", escp::kEscape, escp::kElite);  // 1B 4D: ESC M, elite, 12 cpi
    sendToPrinter(sink, command.chars());
}

void printerCondensed(Sink& sink) {
    String command;
    command.format("%c", escp::kShiftIn);  // 0F: SI, condensed on
    sendToPrinter(sink, command.chars());
}

void printerCancelCondensed(Sink& sink) {
    String command;
    command.format("%c", escp::kDeviceControl2);  // 12: DC2, condensed off
    sendToPrinter(sink, command.chars());
}

void printerEighthInchSpacing(Sink& sink) {
    String command;
    command.format("%c%c", escp::kEscape, escp::kEighthInchSpacing);  // 1B 30: ESC 0, 1/8-inch spacing
    sendToPrinter(sink, command.chars());
}

void printerResetNlq(Sink& sink) {
    String command;
    // 1B 40 1B 78 01 0A: ESC @ initialise, ESC x 1 letter quality, LF
    command.format("%c%c%c%c%c%c", escp::kEscape, escp::kInitialise, escp::kEscape, escp::kSelectQuality,
                   escp::kLetterQuality, escp::kLineFeed);
    sendToPrinter(sink, command.chars());
}
