#pragma once
// The one place where label text leaves for the console.

#include <iosfwd>
#include <optional>

#include "label/string.h"
#include "platform/terminal.h"
#include "text/pc437.h"
#include "text/utf8.h"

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

    // An encoder for text bound for console's dialogue stream; console must
    // outlive it, and is asked for its locale only when text needs that.
    explicit LabelTextEncoder(const Console& console);

    // text, to be written to a stream with <<; text must outlive the expression.
    Shown operator()(const String& text) const { return {*this, text}; }
    // Writes the bytes that show text on the console to out.
    void write(std::ostream& out, const String& text) const;

private:
    // The glyph table, built at the first byte that needs it: building it
    // loads iconv's PC437 module, which plain ASCII text never needs.
    const Pc437Glyphs& glyphs() const;

    // Whether the console shows UTF-8, asked once, at the first byte that depends on it.
    bool utf8() const;

    const Console& console_;
    bool terminal_;
    mutable std::optional<bool> utf8_;
    mutable std::optional<Pc437Glyphs> glyphs_;
};

// Writes shown.text through its encoder.
std::ostream& operator<<(std::ostream& out, const LabelTextEncoder::Shown& shown);
