#pragma once

#include <iosfwd>
#include <optional>

#include "platform/console.h"
#include "text/pc437.h"
#include "text/string.h"

// The one place where label text (PC437 bytes from side files) leaves for
// the console. In a UTF-8 locale each byte becomes the UTF-8 of its PC437
// character, so the preview shows what the printer prints; in any other
// locale bytes go out as they are. On a terminal no control byte is ever
// sent: 0x01-0x1F and 0x7F show as their PC437 pictures in a UTF-8 locale and
// as '?' elsewhere, where 0x80-0x9F (8-bit control codes) also become '?'.
// A pipe or file gets control bytes unchanged.
class LabelTextEncoder {
public:
    // Label text on its way to a stream, as `out << encoder(text)` writes it.
    struct Shown {
        const LabelTextEncoder& encoder;
        const String& text;
    };

    // An encoder for text bound for device.
    explicit LabelTextEncoder(DialogueDevice device);

    // text, to be written to a stream with <<; text must outlive the expression.
    Shown operator()(const String& text) const { return {*this, text}; }
    // Writes the bytes that show text on the device to out.
    void write(std::ostream& out, const String& text) const;

private:
    DialogueDevice device_;
    std::optional<Pc437Glyphs> glyphs_;  // only for a UTF-8 device
};

// Writes shown.text through its encoder.
std::ostream& operator<<(std::ostream& out, const LabelTextEncoder::Shown& shown);
