#include "label/label_text.h"

#include <ostream>
#include <string>

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kFirstEightBit = 0x80;
// What a non-UTF-8 terminal shows for a control byte.
constexpr char kControlStandIn = '?';

bool isControl(unsigned char byte) { return byte < kFirstPrintable || byte == kDelete; }
// Printable ASCII reads the same in PC437, in UTF-8 and in any other locale.
bool isPlainAscii(unsigned char byte) { return byte >= kFirstPrintable && byte < kDelete; }

}  // namespace

LabelTextEncoder::LabelTextEncoder(const Console& console) : console_(console), terminal_(console.isTerminal()) {}

bool LabelTextEncoder::utf8() const {
    if (!utf8_) utf8_ = console_.usesUtf8();
    return *utf8_;
}

const Pc437Glyphs& LabelTextEncoder::glyphs() const {
    if (!glyphs_) glyphs_.emplace();
    return *glyphs_;
}

void LabelTextEncoder::write(std::ostream& out, const String& text) const {
    // Text that any locale shows the same way goes out as it is; on a pipe
    // that is everything below 0x80, control bytes included.
    const char* chars = text.chars();
    bool plain = true;
    for (const char* c = chars; plain && *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        plain = terminal_ ? isPlainAscii(byte) : byte < kFirstEightBit;
    }
    if (plain || (!terminal_ && !utf8())) {
        out << chars;
        return;
    }
    // Gathered first, so that an unbuffered terminal stream gets one write.
    std::string shown;
    for (const char* c = chars; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (isPlainAscii(byte)) {
            shown += *c;
        } else if (utf8()) {
            shown += terminal_ ? glyphs().picture(byte) : glyphs().character(byte);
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
