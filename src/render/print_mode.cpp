/*
 * Derives a character's width and look from the mode's pitch and effect flags. Fixed-pitch widths
 * start from the bare pitch cell, and double width is applied on top of it or of the proportional
 * width. Nothing is stored here, so a caller that keeps a width or style must drop it once a flag
 * changes.
 */
#include "render/print_mode.h"

#include "render/proportional.h"

namespace render {

namespace {

// Cell widths in units: 72 / cpi points.
constexpr Units kPicaCell = kUnitsPerInch / 10;                // 10 cpi
constexpr Units kEliteCell = kUnitsPerInch / 12;               // 12 cpi
constexpr Units kFifteenCell = kUnitsPerInch / 15;             // 15 cpi
// Multiplying first matters, because 7 / 120 on its own is 0 in integer arithmetic.
constexpr Units kCondensedPicaCell = kUnitsPerInch * 7 / 120;  // 120/7 = 17.14 cpi
constexpr Units kCondensedEliteCell = kUnitsPerInch / 20;      // 20 cpi
constexpr Units kDoubleWidth = 2;

// Bits of ESC ! n.
constexpr unsigned kMasterElite = 0x01;
constexpr unsigned kMasterProportional = 0x02;
constexpr unsigned kMasterCondensed = 0x04;
constexpr unsigned kMasterEmphasised = 0x08;
constexpr unsigned kMasterDoubleStrike = 0x10;
constexpr unsigned kMasterDoubleWidth = 0x20;
constexpr unsigned kMasterItalic = 0x40;
constexpr unsigned kMasterUnderline = 0x80;

}  // namespace

Units PrintMode::pitchCell() const {
    switch (pitch) {
    case Pitch::pica: return condensed ? kCondensedPicaCell : kPicaCell;
    case Pitch::elite: return condensed ? kCondensedEliteCell : kEliteCell;
    case Pitch::fifteen: return kFifteenCell;
    }
    return kPicaCell;
}

// The two double-width flags are alternatives and do not multiply: with either or both set, a pica
// cell of 1/10 inch becomes 1/5 inch.
Units PrintMode::cell() const { return pitchCell() * (doubleWidth || oneLineDoubleWidth ? kDoubleWidth : 1); }

Units PrintMode::cellOf(std::uint8_t code) const {
    if (!proportional) return cell();
    return proportionalWidth(code) * (doubleWidth || oneLineDoubleWidth ? kDoubleWidth : 1);
}

TextStyle PrintMode::style(const PrinterProfile& profile, bool italicCharacter) const {
    TextStyle s;
    s.emphasised = emphasised;
    s.doubleStrike = doubleStrike;
    s.italic = italic || italicCharacter;
    s.underline = underline;
    s.doubleWidth = doubleWidth || oneLineDoubleWidth;
    s.doubleHeight = doubleHeight;
    s.letterQuality = letterQuality;
    s.script = script;
    s.pins = profile.headPins;
    // Proportional text takes its density from the default pica cell, so a pitch or condensed
    // setting it overrides cannot change the dots; in draft that gives 12 * 10 = 120 columns per
    // inch.
    s.horizontalDensity = characterDensity(profile, proportional ? PrintMode{}.pitchCell() : pitchCell(), letterQuality);
    return s;
}

// Flags whose bits are clear are switched off, so 0x21 gives elite with double width and ends
// condensed or italic. Double height, letter quality and script have no bit here and keep their
// values.
void PrintMode::masterSelect(unsigned bits) {
    pitch = bits & kMasterElite ? Pitch::elite : Pitch::pica;
    proportional = bits & kMasterProportional;
    condensed = bits & kMasterCondensed;
    emphasised = bits & kMasterEmphasised;
    doubleStrike = bits & kMasterDoubleStrike;
    doubleWidth = bits & kMasterDoubleWidth;
    oneLineDoubleWidth = false;
    italic = bits & kMasterItalic;
    underline = bits & kMasterUnderline;
}

}  // namespace render
