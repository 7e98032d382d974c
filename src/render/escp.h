#pragma once
// The ESC/P vocabulary: every byte the label sends or the virtual printer understands.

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
constexpr char kVerticalTab = '\x0b';   // 0B VT: advance to the next vertical tab stop (one line when there are none)
constexpr char kFormFeed = '\x0c';      // 0C FF: eject the page
constexpr char kCarriageReturn = '\x0d';  // 0D CR: carriage back to the left margin
constexpr char kShiftOut = '\x0e';      // 0E SO: double width for the rest of the line
constexpr char kShiftIn = '\x0f';       // 0F SI: condensed printing on
constexpr char kDeviceControl1 = '\x11';  // 11 DC1: select the printer again after DC3
constexpr char kDeviceControl2 = '\x12';  // 12 DC2: condensed printing off
constexpr char kDeviceControl3 = '\x13';  // 13 DC3: deselect the printer: what follows is not printed until DC1
constexpr char kDeviceControl4 = '\x14';  // 14 DC4: one-line double width off
constexpr char kCancel = '\x18';        // 18 CAN: discard the text of the current line
constexpr char kEscape = '\x1b';        // 1B ESC: starts a command; the next byte names it
constexpr char kDelete = '\x7f';        // 7F DEL: delete the last character of the line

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
constexpr char kMasterSelect = '!';      // 1B 21 n ESC ! n: pitch and effects from the bits of n
constexpr char kSevenSeventySecondSpacing = '1';  // 1B 31 ESC 1: line spacing 7/72 inch
constexpr char kSpacing360 = '+';        // 1B 2B n ESC + n: line spacing n/360 inch
constexpr char kPageLength = 'C';        // 1B 43 n ESC C n: page length n lines; 1B 43 00 n: n inches

// More letters, with their parameters (the virtual printer skips those it does not obey).
constexpr char kCharacterSpace = ' ';    // 1B 20 n ESC SP n: extra space n units after each character
constexpr char kCancelHighBitControl = '#';  // 1B 23 ESC #: stop forcing the high bit of data
constexpr char kSelectUserSet = '%';     // 1B 25 n ESC % n: user-defined characters on (1) or off (0)
constexpr char kDefineCharacters = '&';  // 1B 26 00 n m [a0 a1 a2 d..].. ESC &: define characters n to m, a1 x 3 bytes each
constexpr char kExtended = '(';          // 1B 28 c nL nH d.. ESC ( c: extended command with nL + 256 nH data bytes
constexpr char kRasterImage = '.';       // 1B 2E c v h m nL nH d.. ESC .: raster graphics, c 0 plain or 1 run-length
constexpr char kVerticalTabChannel = '/';  // 1B 2F n ESC / n: vertical tab channel n
constexpr char kUpperControlsPrinted = '6';  // 1B 36 ESC 6: codes 80-9F print as characters
constexpr char kUpperControlsObeyed = '7';   // 1B 37 ESC 7: codes 80-9F act as control codes
constexpr char kPaperOutOff = '8';       // 1B 38 ESC 8: ignore the paper-out sensor
constexpr char kPaperOutOn = '9';        // 1B 39 ESC 9: obey the paper-out sensor
constexpr char kCopyRom = ':';           // 1B 3A 00 n 00 ESC colon: copy the built-in characters to user-defined ones
constexpr char kOneLineUnidirectional = '<';  // 1B 3C ESC <: one line of left-to-right printing
constexpr char kHighBitClear = '=';      // 1B 3D ESC =: force the high bit of data to 0
constexpr char kHighBitSet = '>';        // 1B 3E ESC >: force the high bit of data to 1
constexpr char kReassignImage = '?';     // 1B 3F c m ESC ? c m: ESC c graphics use density m
constexpr char kVerticalTabs = 'B';      // 1B 42 n1 .. nk 00 ESC B: vertical tab stops, at most 16
constexpr char kSelectLqTypeface = 'I';  // 1B 49 n ESC I n: printable control codes / typeface n
constexpr char kSkipPerforation = 'N';   // 1B 4E n ESC N n: skip n lines over the perforation
constexpr char kNoPerforationSkip = 'O';  // 1B 4F ESC O: cancel the perforation skip
constexpr char kInternationalSet = 'R';  // 1B 52 n ESC R n: international character set n
constexpr char kScript = 'S';            // 1B 53 n ESC S n: superscript (0) or subscript (1)
constexpr char kScriptOff = 'T';         // 1B 54 ESC T: superscript and subscript off
constexpr char kUnidirectional = 'U';    // 1B 55 n ESC U n: left-to-right printing on (1) or off (0)
constexpr char kSelectFont = 'X';        // 1B 58 m nL nH ESC X: font by pitch m and point size
constexpr char kRelativePosition = '\\';  // 1B 5C nL nH ESC backslash: move the print position by a signed amount
constexpr char kNineDotImage = '^';      // 1B 5E m nL nH d.. ESC ^: 9-dot graphics, two bytes per column
constexpr char kJustification = 'a';     // 1B 61 n ESC a n: justification n
constexpr char kChannelTabs = 'b';       // 1B 62 c n1 .. nk 00 ESC b: vertical tab stops of channel c, at most 16
constexpr char kMotionIndex = 'c';       // 1B 63 nL nH ESC c: horizontal motion index
constexpr char kTabIncrement = 'e';      // 1B 65 m n ESC e: tabs every n characters (m 0) or lines (m 1)
constexpr char kSkip = 'f';              // 1B 66 m n ESC f: skip n characters (m 0) or lines (m 1)
constexpr char kEnlarge = 'h';           // 1B 68 n ESC h n: enlarged characters
constexpr char kImmediatePrint = 'i';    // 1B 69 n ESC i n: print each character as received
constexpr char kReverseFeed = 'j';       // 1B 6A n ESC j n: reverse the paper n/216 inch
constexpr char kTypeface = 'k';          // 1B 6B n ESC k n: typeface n of the letter quality fonts
constexpr char kGraphicsInUpper = 'm';   // 1B 6D n ESC m n: codes 80-9F as graphics characters
constexpr char kProportional = 'p';      // 1B 70 n ESC p n: proportional spacing on (1) or off (0)
constexpr char kCharacterStyle = 'q';    // 1B 71 n ESC q n: outline or shadow character style n
constexpr char kColour = 'r';            // 1B 72 n ESC r n: ribbon colour n
constexpr char kHalfSpeed = 's';         // 1B 73 n ESC s n: half-speed printing on (1) or off (0)
constexpr char kSheetFeeder = '\x19';   // 1B 19 n ESC EM n: cut-sheet feeder control

// Letters after ESC ( that name an extended command.
constexpr char kExtendedUnit = 'U';         // 1B 28 55 01 00 m ESC ( U: the unit is m/3600 inch
constexpr char kExtendedPageLength = 'C';   // 1B 28 43 02 00 mL mH ESC ( C: page length in units
constexpr char kExtendedPageFormat = 'c';   // 1B 28 63 04 00 tL tH bL bH ESC ( c: top and bottom margins in units
constexpr char kExtendedAbsoluteVertical = 'V';  // 1B 28 56 02 00 mL mH ESC ( V: print position from the top margin
constexpr char kExtendedRelativeVertical = 'v';  // 1B 28 76 02 00 mL mH ESC ( v: move the print position, signed
constexpr char kExtendedAsCharacters = '^';  // 1B 28 5E nL nH d.. ESC ( ^: print the data bytes as characters
constexpr char kExtendedAssignTable = 't';  // 1B 28 74 03 00 d1 d2 d3 ESC ( t: character table d1 holds code page d2 d3

// Parameter values.
constexpr char kSwitchOff = '\x00';      // 00: switch value "off" of ESC w, ESC W, ESC -
constexpr char kSwitchOn = '\x01';       // 01: switch value "on" of ESC w, ESC W, ESC -
constexpr char kLetterQuality = '\x01';  // 01: ESC x argument for letter quality (NLQ)
constexpr char kSwitchOffDigit = '0';    // 30: the digit form of "off" that ESC w, ESC W, ESC -, ESC x accept
constexpr char kSwitchOnDigit = '1';     // 31: the digit form of "on"
constexpr char kItalicTable = '\x00';    // 00: ESC t argument for the italic character table
constexpr char kPc437Table = '\x01';     // 01: ESC t argument for the PC437 character table

}  // namespace escp
