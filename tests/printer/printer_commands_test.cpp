/*
 * Checks the exact bytes that the printer commands and sendToPrinter pass to a port. Each case
 * writes into its own MemoryPrinterPort, which collects the bytes for comparison, so an extra,
 * missing or reordered byte fails the test. A derived port counts the writes where the collected
 * bytes could not show a difference.
 */
#include "printer/printer_commands.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace {

// Holds the call as a function taking the port, so commands with and without an argument fit in
// one table.
struct CommandCase {
    const char* name;
    std::function<void(PrinterPort&)> send;
    std::string bytes;
};

TEST(PrinterCommands, EachCommandSendsItsExactBytes) {
    using namespace std::string_literals;  // the expected bytes may hold NULs
    // The s suffix keeps the length of the literal: "\x1b\x77\x00"s has three bytes, whereas a
    // conversion from a plain literal would stop at the NUL and expect two.
    const std::vector<CommandCase> cases = {
        {"double height on", [](PrinterPort& p) { printerDoubleHeight(p, 1); }, "\x1b\x77\x01"s},
        {"double height off", [](PrinterPort& p) { printerDoubleHeight(p, 0); }, "\x1b\x77\x00"s},
        {"double height any byte", [](PrinterPort& p) { printerDoubleHeight(p, 0xff); }, "\x1b\x77\xff"s},
        {"elite", [](PrinterPort& p) { printerElite(p); }, "\x1b\x4d"s},
        {"condensed", [](PrinterPort& p) { printerCondensed(p); }, "\x0f"s},
        {"cancel condensed", [](PrinterPort& p) { printerCancelCondensed(p); }, "\x12"s},
        {"eighth-inch spacing", [](PrinterPort& p) { printerEighthInchSpacing(p); }, "\x1b\x30"s},
        {"reset and letter quality", [](PrinterPort& p) { printerResetNlq(p); }, "\x1b\x40\x1b\x78\x01\x0a"s},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPrinterPort port;
        c.send(port);
        EXPECT_EQ(port.bytes(), c.bytes);
    }
}

TEST(PrinterCommands, ResetEndsWithLineFeed) {
    MemoryPrinterPort port;
    printerResetNlq(port);
    // Calling back() on an empty string is undefined, so the test has to stop here if nothing was
    // sent.
    ASSERT_FALSE(port.bytes().empty());
    EXPECT_EQ(port.bytes().back(), '\n');
}

TEST(PrinterCommands, CommandsFollowEachOtherInCallOrder) {
    MemoryPrinterPort port;
    printerElite(port);
    printerDoubleHeight(port, 0);
    printerCondensed(port);
    // The length 6 is the sum of 2, 3 and 1 bytes; without it the string would end at the NUL that
    // turns double height off.
    EXPECT_EQ(port.bytes(), std::string("\x1b\x4d\x1b\x77\x00\x0f", 6));
}

// The text is a plain pointer so that a case can pass null, and so that "ab\0cd" reaches
// sendToPrinter with nothing telling it that more follows the NUL.
struct TextCase {
    const char* name;
    const char* text;
    std::string bytes;
};

TEST(SendToPrinter, SendsTheTextBytesUnchangedUpToItsEnd) {
    const std::vector<TextCase> cases = {
        {"empty text", "", ""},
        {"null text", nullptr, ""},
        {"plain text", "Side A", "Side A"},
        {"line feeds and spaces", "\n\n ", "\n\n "},
        {"control bytes", "\x01\x1b\x7f", "\x01\x1b\x7f"},
        {"bytes 80 to FF", "\x80\xa0\xc4\xfe\xff", "\x80\xa0\xc4\xfe\xff"},
        {"stops at the NUL", "ab\0cd", "ab"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPrinterPort port;
        sendToPrinter(port, c.text);
        EXPECT_EQ(port.bytes(), c.bytes);
    }
}

TEST(SendToPrinter, EveryNonNulByteValuePassesUnchanged) {
    std::string all;
    // Starts at 1 because the text is passed through c_str(), where a 0 would end it before the
    // other values.
    for (int value = 1; value <= 0xff; ++value) all += static_cast<char>(value);
    MemoryPrinterPort port;
    sendToPrinter(port, all.c_str());
    EXPECT_EQ(port.bytes(), all);
}

// Counts the calls, to tell "nothing sent" from "an empty block sent".
class CountingPort : public MemoryPrinterPort {
public:
    // Forwards to the base class, so bytes() keeps working on a counting port too.
    void write(const char* bytes, std::size_t size) override {
        ++calls;
        MemoryPrinterPort::write(bytes, size);
    }
    int calls = 0;
};

TEST(SendToPrinter, EmptyTextDoesNotReachThePort) {
    CountingPort port;
    sendToPrinter(port, "");
    EXPECT_EQ(port.calls, 0);
}

}  // namespace
