#include "label/printer_commands.h"

#include <cstring>

#include "render/escp.h"
#include "label/string.h"

void sendToPrinter(Sink& port, const char* text) {
    if (text == nullptr) return;
    const std::size_t size = std::strlen(text);
    if (size == 0) return;
    port.write(text, size);
}

// Each command is built as a text first and then sent like any printed text.

void printerDoubleHeight(Sink& port, std::uint8_t n) {
    String command;
    command.format("%c%c", escp::kEscape, escp::kDoubleHeight);  // 1B 77: ESC w, switch value follows
    sendToPrinter(port, command.chars());
    // The switch value goes out on its own: 00 (off) is a NUL and cannot be part of a text.
    const char value = static_cast<char>(n);
    port.write(&value, 1);
}

void printerElite(Sink& port) {
    String command;
    command.format("%c%c", escp::kEscape, escp::kElite);  // 1B 4D: ESC M, elite, 12 cpi
    sendToPrinter(port, command.chars());
}

void printerCondensed(Sink& port) {
    String command;
    command.format("%c", escp::kShiftIn);  // 0F: SI, condensed on
    sendToPrinter(port, command.chars());
}

void printerCancelCondensed(Sink& port) {
    String command;
    command.format("%c", escp::kDeviceControl2);  // 12: DC2, condensed off
    sendToPrinter(port, command.chars());
}

void printerEighthInchSpacing(Sink& port) {
    String command;
    command.format("%c%c", escp::kEscape, escp::kEighthInchSpacing);  // 1B 30: ESC 0, 1/8-inch spacing
    sendToPrinter(port, command.chars());
}

void printerResetNlq(Sink& port) {
    String command;
    // 1B 40 1B 78 01 0A: ESC @ initialise, ESC x 1 letter quality, LF
    command.format("%c%c%c%c%c%c", escp::kEscape, escp::kInitialise, escp::kEscape, escp::kSelectQuality,
                   escp::kLetterQuality, escp::kLineFeed);
    sendToPrinter(port, command.chars());
}
