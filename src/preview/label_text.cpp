/*
 * Chooses per device how label bytes are shown: glyphs for UTF-8, '?' for control bytes on other
 * terminals, raw bytes otherwise. The constructor settles the choice once, and operator<< leads
 * back to write.
 */
#include "preview/label_text.h"

#include <ostream>
#include <string>

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
// What a non-UTF-8 terminal shows for a control byte.
constexpr char kControlStandIn = '?';

// Takes the byte unsigned: as a signed char, 0x80 and up would be negative and pass for less than
// 0x20.
bool isControl(unsigned char byte) { return byte < kFirstPrintable || byte == kDelete; }

}  // namespace

LabelTextEncoder::LabelTextEncoder(DialogueDevice device) : device_(device) {
    if (device_.utf8) glyphs_.emplace();
}

void LabelTextEncoder::write(std::ostream& out, const String& text) const {
    // Without glyphs_ the device is not UTF-8, so a pipe or file gets the bytes as stored.
    if (!glyphs_ && !device_.terminal) {
        out << text.chars();
        return;
    }
    // Gathered first, so that an unbuffered terminal stream gets one write.
    std::string shown;
    for (const char* c = text.chars(); *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (glyphs_) {
            shown += device_.terminal ? glyphs_->picture(byte) : glyphs_->character(byte);
        } else if (isControl(byte) || isEightBitControl(byte)) {
            shown += kControlStandIn;
        } else {
            shown += *c;
        }
    }
    out << shown;
}

std::ostream& operator<<(std::ostream& out, const LabelTextEncoder::Shown& shown) {
    shown.encoder.write(out, shown.text);
    return out;
}
