/*
 * Writes label text through a LabelTextEncoder and checks what reaches the console. The result
 * depends on two properties of the device, UTF-8 or not and terminal or not: pipes get control
 * bytes unchanged, while terminals get a picture character or '?' in their place. A further test
 * counts how often the encoder asks the console about UTF-8, which it does only for text that
 * needs the answer.
 */
#include "label/label_text.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace {

// What encoder writes for text.
std::string shown(const LabelTextEncoder& encoder, const std::string& text) {
    std::ostringstream out;
    // Built from a C string, so text ends at the first zero byte; inputs here must not contain
    // one.
    const String label(text.c_str());
    out << encoder(label);
    return out.str();
}

// The first flag is UTF-8 output, the second a terminal.
constexpr DialogueDevice kPipe{false, false};
constexpr DialogueDevice kUtf8Pipe{true, false};
constexpr DialogueDevice kTerminal{false, true};
constexpr DialogueDevice kUtf8Terminal{true, true};

// PC437 bytes: a letter, é, box drawing, ESC, BEL, DEL, 0x9B (CSI on an 8-bit terminal), 0xA0 (á), 0xFF.
const std::string kSample = "A\x82\xc4\x1b\x07\x7f\x9b\xa0\xff";

TEST(LabelTextEncoderTest, WritesLabelTextForEachKindOfConsole) {
    struct DeviceCase {
        const char* name;
        DialogueDevice device;
        std::string shown;
    };
    // On a single-byte terminal 0x82 and 0x9B both fall in 0x80-0x9F and become '?', although
    // PC437 has é and ¢ there; 0xC4, 0xA0 and 0xFF pass.
    const std::vector<DeviceCase> cases = {
        {"pipe, single-byte locale: bytes as they are", kPipe, kSample},
        {"pipe, UTF-8 locale: characters, controls as they are", kUtf8Pipe, "Aé─\x1b\x07\x7f¢á\u00a0"},
        {"terminal, single-byte locale: controls and 0x80-0x9F as '?'", kTerminal, "A?\xc4????\xa0\xff"},
        {"terminal, UTF-8 locale: controls as pictures", kUtf8Terminal, "Aé─←•⌂¢á\u00a0"},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FakeConsole console("", c.device);
        const LabelTextEncoder encoder(console);
        EXPECT_EQ(shown(encoder, kSample), c.shown);
        EXPECT_EQ(shown(encoder, ""), "");
    }
}

TEST(LabelTextEncoderTest, NoControlByteEverReachesATerminal) {
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
    for (const DialogueDevice device : {kTerminal, kUtf8Terminal}) {
        SCOPED_TRACE(device.utf8 ? "UTF-8" : "single-byte");
        const FakeConsole console("", device);
        for (const char c : shown(LabelTextEncoder(console), everyByte)) {
            // As a signed char, a byte from 0x80 up would be negative and wrongly pass for less
            // than 0x20.
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_FALSE(byte < 0x20 || byte == 0x7f) << "control byte " << static_cast<int>(byte);
            // Without UTF-8, 0x80-0x9F are 8-bit controls; in UTF-8 they only continue a character.
            if (!device.utf8) {
                EXPECT_FALSE(isEightBitControl(byte)) << "8-bit control " << static_cast<int>(byte);
            }
        }
    }
}

TEST(LabelTextEncoderTest, AsksForTheLocaleOnlyWhenTheTextNeedsIt) {
    struct LocaleCase {
        const char* name;
        DialogueDevice device;
        std::string text;
        int questions;
    };
    // A control byte needs the answer only on a terminal, to choose between '?' and a picture; a
    // pipe takes it as it is.
    const std::vector<LocaleCase> cases = {
        {"ASCII to a pipe", kUtf8Pipe, "Track one", 0},
        {"control bytes to a pipe", kUtf8Pipe, "a\x1b[2J", 0},
        {"ASCII to a terminal", kUtf8Terminal, "Track one", 0},
        {"a control byte to a terminal", kUtf8Terminal, "a\x07", 1},
        {"PC437 letters to a pipe", kUtf8Pipe, "Caf\x82", 1},
        {"PC437 letters twice", kPipe, "Caf\x82 Caf\x82", 1},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FakeConsole console("", c.device);
        const LabelTextEncoder encoder(console);
        shown(encoder, c.text);
        // The same encoder again: it must remember the answer, so the count does not rise.
        shown(encoder, c.text);
        EXPECT_EQ(console.utf8Questions(), c.questions);
    }
}

}  // namespace
