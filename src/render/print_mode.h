#pragma once
// How characters are printed at the moment: pitch, widths and effects.

#include <cstdint>

#include "render/page_builder.h"
#include "render/page_model.h"
#include "render/printer_profile.h"

namespace render {

// How characters are printed at the moment: pitch, condensed, widths and
// effects, as the ESC/P commands set them. A default PrintMode is the
// printer's after power-on and after ESC @.
struct PrintMode {
    enum class Pitch { pica, elite, fifteen };

    Pitch pitch = Pitch::pica;
    bool condensed = false;           // SI: combines with the pitch, never rounded
    bool doubleWidth = false;         // ESC W
    bool oneLineDoubleWidth = false;  // SO, until the end of the line
    bool doubleHeight = false;        // ESC w
    bool emphasised = false;          // ESC E
    bool doubleStrike = false;        // ESC G
    bool italic = false;              // ESC 4
    bool underline = false;           // ESC -
    bool letterQuality = false;       // ESC x 1
    bool proportional = false;        // ESC p 1: each character as wide as the proportional table says
    Script script = Script::normal;   // ESC S 0 / ESC S 1, ESC T

    // The cell of the pitch with condensed, without double width: margins
    // and tab stops are counted in these. Condensed leaves 15 cpi as it is.
    Units pitchCell() const;
    // The cell a character takes at a fixed pitch, double width included.
    Units cell() const;
    // The cell the character at code takes: its proportional width in
    // proportional mode, which overrides pitch and condensed, else cell().
    Units cellOf(std::uint8_t code) const;
    // The style of a character as profile's head prints it; italicCharacter
    // for one from the italic table.
    TextStyle style(const PrinterProfile& profile, bool italicCharacter) const;
    // Sets the pitch (pica or elite) and every effect from the bits of ESC ! n;
    // it also ends one-line double width.
    void masterSelect(unsigned bits);
};

}  // namespace render
