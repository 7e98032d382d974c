/*
 * Checks what the printer commands and sendToPrinter write to a Sink, with an in-memory sink that
 * keeps the bytes. The command tests compare single calls with the expected constants, then pin
 * the closing line feed of the reset and the order of commands sent one after another. The text
 * tests cover null, empty, NUL-cut and high-byte input. A counting sink shows what the bytes alone
 * cannot: whether a write took place at all.
 */
#include "label/printer_commands.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/escp_bytes.h"
#include "support/sink_fakes.h"

namespace {

struct CommandCase {
    const char* name;
    std::function<void(Sink&)> send;
    std::string bytes;
};

TEST(PrinterCommands, EachCommandSendsItsExactBytes) {
    using namespace expected;
    // The 0xff case is neither on nor off: the argument goes out unchanged as the third byte,
    // after 1b 77, and is not reduced to 0 or 1.
    const std::vector<CommandCase> cases = {
        {"double height on", [](Sink& p) { printerDoubleHeight(p, 1); }, kDoubleHeightOn},
        {"double height off", [](Sink& p) { printerDoubleHeight(p, 0); }, kDoubleHeightOff},
        {"double height any byte", [](Sink& p) { printerDoubleHeight(p, 0xff); }, "\x1b\x77\xff"},
        {"elite", [](Sink& p) { printerElite(p); }, kElite},
        {"condensed", [](Sink& p) { printerCondensed(p); }, kCondensed},
        {"cancel condensed", [](Sink& p) { printerCancelCondensed(p); }, kCancelCondensed},
        {"eighth-inch spacing", [](Sink& p) { printerEighthInchSpacing(p); }, kEighthInch},
        {"reset and letter quality", [](Sink& p) { printerResetNlq(p); }, kReset},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sink for each case, or the bytes of earlier commands would still be in front.
        MemorySink port;
        c.send(port);
        EXPECT_EQ(port.bytes(), c.bytes);
    }
}

TEST(PrinterCommands, ResetEndsWithLineFeed) {
    MemorySink port;
    printerResetNlq(port);
    // Calling back() on an empty string is undefined, so the test has to stop here if nothing was
    // sent.
    ASSERT_FALSE(port.bytes().empty());
    EXPECT_EQ(port.bytes().back(), '\n');
}

TEST(PrinterCommands, CommandsFollowEachOtherInCallOrder) {
    MemorySink port;
    printerElite(port);
    printerDoubleHeight(port, 0);
    printerCondensed(port);
    EXPECT_EQ(port.bytes(), expected::kElite + expected::kDoubleHeightOff + expected::kCondensed);
}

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
        MemorySink port;
        sendToPrinter(port, c.text);
        EXPECT_EQ(port.bytes(), c.bytes);
    }
}

TEST(SendToPrinter, EveryNonNulByteValuePassesUnchanged) {
    std::string all;
    // The count starts at 1 because a NUL would end c_str() early, and it is an int because a char
    // could not count past 0xff and end the loop.
    for (int value = 1; value <= 0xff; ++value) all += static_cast<char>(value);
    MemorySink port;
    sendToPrinter(port, all.c_str());
    EXPECT_EQ(port.bytes(), all);
}

// Counts the calls, to tell "nothing sent" from "an empty block sent".
class CountingPort : public MemorySink {
public:
    void write(const char* bytes, std::size_t size) override {
        ++calls;
        MemorySink::write(bytes, size);
    }
    int calls = 0;
};

TEST(SendToPrinter, EmptyTextDoesNotReachThePort) {
    CountingPort port;
    sendToPrinter(port, "");
    EXPECT_EQ(port.calls, 0);
}

}  // namespace
