#pragma once

// The ESC/P vocabulary: every control byte and command letter the label uses
// or the virtual printer understands, each with its hex value and meaning.
// The printer writes its commands from these names and the renderer decodes
// with the same names, so the two cannot drift apart.

namespace escp {

// Control bytes.
constexpr char kNul = '\x00';           // 00 NUL: ignored; the "off" value of switch commands
constexpr char kBackspace = '\x08';     // 08 BS: back one character cell
constexpr char kTab = '\x09';           // 09 HT: forward to the next horizontal tab stop
constexpr char kLineFeed = '\x0a';      // 0A LF: advance one line, carriage to the left margin
constexpr char kVerticalTab = '\x0b';   // 0B VT: advance one line (treated as LF)
constexpr char kFormFeed = '\x0c';      // 0C FF: eject the page
constexpr char kCarriageReturn = '\x0d';  // 0D CR: carriage back to the left margin
constexpr char kShiftOut = '\x0e';      // 0E SO: double width for the rest of the line
constexpr char kShiftIn = '\x0f';       // 0F SI: condensed printing on
constexpr char kDeviceControl2 = '\x12';  // 12 DC2: condensed printing off
constexpr char kDeviceControl4 = '\x14';  // 14 DC4: one-line double width off
constexpr char kCancel = '\x18';        // 18 CAN: discard the text of the current line
constexpr char kEscape = '\x1b';        // 1B ESC: starts a command; the next byte names it
constexpr char kDelete = '\x7f';        // 7F DEL: ignored

// Letters that follow ESC, with their parameters.
constexpr char kInitialise = '@';        // 1B 40 ESC @: initialise the printer, all settings to defaults
constexpr char kSelectQuality = 'x';     // 1B 78 n ESC x n: 1 letter quality (NLQ), 0 draft
constexpr char kElite = 'M';             // 1B 4D ESC M: elite, 12 cpi
constexpr char kPica = 'P';              // 1B 50 ESC P: pica, 10 cpi
constexpr char kFifteenCpi = 'g';        // 1B 67 ESC g: 15 cpi
constexpr char kDoubleHeight = 'w';      // 1B 77 n ESC w n: double height on (1) or off (0)
constexpr char kDoubleWidth = 'W';       // 1B 57 n ESC W n: double width on (1) or off (0)
constexpr char kEighthInchSpacing = '0';  // 1B 30 ESC 0: line spacing 1/8 inch
constexpr char kSixthInchSpacing = '2';  // 1B 32 ESC 2: line spacing 1/6 inch
constexpr char kSpacing216 = '3';        // 1B 33 n ESC 3 n: line spacing n/216 inch
constexpr char kSpacing72 = 'A';         // 1B 41 n ESC A n: line spacing n/72 inch
constexpr char kFeed216 = 'J';           // 1B 4A n ESC J n: advance the paper n/216 inch once
constexpr char kBoldOn = 'E';            // 1B 45 ESC E: bold on
constexpr char kBoldOff = 'F';           // 1B 46 ESC F: bold off
constexpr char kDoubleStrikeOn = 'G';    // 1B 47 ESC G: double strike on
constexpr char kDoubleStrikeOff = 'H';   // 1B 48 ESC H: double strike off
constexpr char kItalicOn = '4';          // 1B 34 ESC 4: italic on
constexpr char kItalicOff = '5';         // 1B 35 ESC 5: italic off
constexpr char kUnderline = '-';         // 1B 2D n ESC - n: underline on (1 or '1') or off (0 or '0')
constexpr char kCondensedOn = '\x0f';    // 1B 0F ESC SI: condensed printing on
constexpr char kOneLineDoubleWidth = '\x0e';  // 1B 0E ESC SO: double width for the rest of the line
constexpr char kAbsolutePosition = '$';  // 1B 24 nL nH ESC $: print position (nL + 256 nH)/60 inch from the left margin
constexpr char kLeftMargin = 'l';        // 1B 6C n ESC l n: left margin n columns at the current pitch
constexpr char kRightMargin = 'Q';       // 1B 51 n ESC Q n: right margin n columns at the current pitch
constexpr char kTabStops = 'D';          // 1B 44 n1 .. nk 00 ESC D: horizontal tab stops at columns n1 .. nk
constexpr char kCharacterTable = 't';    // 1B 74 n ESC t n: character table, 0 italic, 1 PC437
constexpr char kImage60 = 'K';           // 1B 4B nL nH d.. ESC K: 8-dot graphics, 60 dpi
constexpr char kImage120 = 'L';          // 1B 4C nL nH d.. ESC L: 8-dot graphics, 120 dpi
constexpr char kImage120Fast = 'Y';      // 1B 59 nL nH d.. ESC Y: 8-dot graphics, 120 dpi, high speed
constexpr char kImage240 = 'Z';          // 1B 5A nL nH d.. ESC Z: 8-dot graphics, 240 dpi
constexpr char kImage = '*';             // 1B 2A m nL nH d.. ESC * m: graphics in density m

// Parameter values.
constexpr char kSwitchOff = '\x00';      // 00: switch value "off" of ESC w, ESC W, ESC -
constexpr char kSwitchOn = '\x01';       // 01: switch value "on" of ESC w, ESC W, ESC -
constexpr char kLetterQuality = '\x01';  // 01: ESC x argument for letter quality (NLQ)

}  // namespace escp
