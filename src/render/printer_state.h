#pragma once
// Everything the virtual printer holds between commands.

#include <cstdint>
#include <optional>
#include <string_view>

#include "render/carriage.h"
#include "render/character_tables.h"
#include "render/code_pages.h"
#include "render/form.h"
#include "render/graphics.h"
#include "render/page_builder.h"
#include "render/print_mode.h"
#include "render/printer_profile.h"

namespace render {

// Line spacings and the units the commands that move the head count in.
constexpr Units kSixthInch = kUnitsPerInch / 6;
constexpr Units kEighthInch = kUnitsPerInch / 8;
constexpr Units kSevenSeventySeconds = kUnitsPerInch * 7 / 72;
constexpr Units k360th = kUnitsPerInch / 360;
constexpr Units kSixtieth = kUnitsPerInch / 60;          // ESC $ steps
constexpr Units kDraftRelative = kUnitsPerInch / 120;    // ESC \ steps in draft
constexpr Units kQualityRelative = kUnitsPerInch / 180;  // ESC \ steps in letter quality
constexpr Units kDefaultDefinedUnit = k360th;            // ESC ( C c V v until ESC ( U

// The value of a parameter byte, 0-255.
inline unsigned byteValue(char c) { return static_cast<unsigned char>(c); }

// The on/off value of a switch command: 0/'0' off, 1/'1' on, anything else neither.
enum class Switch { off, on, neither };
Switch switchValue(char parameter);
// Sets flag from a switch parameter; neither leaves it as it is.
void applySwitch(bool& flag, char parameter);

// Everything the printer holds while it prints a stream: its head, the
// pages, the paper, the character tables, the graphics densities, the print
// mode, the carriage, the line spacing and the ESC/P 2 unit, with the steps
// the commands of every kind share. The command groups change it directly.
struct PrinterState {
    // The printer of pins and paper with the character tables of pages; pages go to sink.
    PrinterState(const CodePages& pages, Pins pins, CodePage codePage, const Paper& paper, PageSink& sink);

    // Prints a decoded character at the print position; one past the right
    // margin goes to a new line first, one wider than the margins is dropped.
    void print(const Decoded& decoded);
    // Obeys a control code (00-1F, 7F); the printer ignores the others. On a
    // printer whose profile is deselectable, DC3 deselects it and DEL deletes
    // the line's last character, unless the print position moved since it
    // was printed: the position goes back to that character's cell.
    void control(unsigned code);
    // CR, and the end of every line: the carriage back to the left margin,
    // one-line double width over.
    void newLine();
    // Advances the paper by distance and returns the carriage to the left
    // margin: on an Epson printer LF does both, so a stream without CR does
    // not staircase.
    void lineFeed(Units distance);
    // After the paper moved without a carriage return: a new line starts where the carriage is.
    void paperMoved();
    // Prints a band of dots at the print position and moves past it; nothing for none.
    void printBand(const std::optional<Band>& band);
    // ESC \ steps: the unit ESC ( U set, else 1/120 inch in draft and 1/180 in letter quality.
    Units relativeUnit() const;
    // ESC @: every setting as after power-on; the paper does not move.
    void initialise();
    // The style of a character printed now; italicCharacter for one from the italic table.
    const TextStyle& style(bool italicCharacter);
    // The cell the character at code takes now, as PrintMode::cellOf gives it.
    Units cellOf(std::uint8_t code);
    // Says that the mode may have changed: the next style and cell are worked out afresh.
    void forgetStyle() {
        styled_ = false;
        cellKnown_ = false;
    }

    const PrinterProfile& profile;
    PageBuilder builder;
    Form form;
    CharacterTables tables;
    Graphics graphics;

    PrintMode mode;
    Carriage carriage;
    Units lineSpacing = kSixthInch;
    Units unit = kDefaultDefinedUnit;  // ESC ( U
    bool deselected = false;           // after DC3 until DC1, on a printer that obeys them: nothing is printed
    bool unitDefined = false;          // whether ESC ( U set unit, which ESC $ and ESC \ then count in

private:
    // The last style made, for a character of the italic table or not;
    // valid while styled_, which every command and control code clears.
    TextStyle style_;
    bool styledItalic_ = false;
    bool styled_ = false;
    // The cell of every character at a fixed pitch, valid while cellKnown_.
    Units cell_ = 0;
    bool cellKnown_ = false;
};

}  // namespace render
