#include "printer/printer_commands.h"

#include <cstring>

#include "text/string.h"

namespace {

constexpr int kEscape = 0x1b;          // ESC: starts a control sequence
constexpr int kShiftIn = 0x0f;         // SI: condensed printing on
constexpr int kDeviceControl2 = 0x12;  // DC2: condensed printing off
constexpr int kLetterQuality = 0x01;   // argument of ESC x: letter quality (NLQ)

}  // namespace

void sendToPrinter(PrinterPort& port, const char* text) {
    if (text == nullptr) return;
    const std::size_t size = std::strlen(text);
    if (size == 0) return;
    port.write(text, size);
}

// Each command is built as a text first and then sent like any printed text.

void printerDoubleHeight(PrinterPort& port, std::uint8_t n) {
    String command;
    command.format("%cw", kEscape);  // 1B 77: ESC w, double height, switch value follows
    sendToPrinter(port, command.chars());
    // The switch value goes out on its own: 00 (off) is a NUL and cannot be part of a text.
    const char value = static_cast<char>(n);  // 00: off, 01: on
    port.write(&value, 1);
}

void printerElite(PrinterPort& port) {
    String command;
    command.format("%cM", kEscape);  // 1B 4D: ESC M, elite pitch, 12 cpi
    sendToPrinter(port, command.chars());
}

void printerCondensed(PrinterPort& port) {
    String command;
    command.format("%c", kShiftIn);  // 0F: SI, condensed printing on
    sendToPrinter(port, command.chars());
}

void printerCancelCondensed(PrinterPort& port) {
    String command;
    command.format("%c", kDeviceControl2);  // 12: DC2, condensed printing off
    sendToPrinter(port, command.chars());
}

void printerEighthInchSpacing(PrinterPort& port) {
    String command;
    command.format("%c0", kEscape);  // 1B 30: ESC 0, line spacing 1/8 inch
    sendToPrinter(port, command.chars());
}

void printerResetNlq(PrinterPort& port) {
    String command;
    command.format("%c@%cx%c\n", kEscape, kEscape, kLetterQuality);  // 1B 40 1B 78 01 0A: ESC @ init, ESC x 1 NLQ, LF
    sendToPrinter(port, command.chars());
}
