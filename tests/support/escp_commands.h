#pragma once

// The printer commands the virtual printer's tests send, spelled out byte
// by byte here and nowhere else, so that a wrong constant in the program
// cannot hide in the tests. Parameters go in as numbers; two-byte numbers
// as nL nH, a negative one in two's complement.

#include <initializer_list>
#include <string>

namespace sent {

// The byte of value.
inline std::string byte(int value) { return std::string(1, static_cast<char>(value)); }
// nL nH of value.
inline std::string twoBytes(int value) { return byte(value & 0xff) + byte((value >> 8) & 0xff); }
// The bytes of values, one each.
inline std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += byte(value);
    return text;
}

// Control codes.
const std::string kLineFeed = "\x0a";        // LF
const std::string kVerticalTab = "\x0b";     // VT
const std::string kFormFeed = "\x0c";        // FF
const std::string kCarriageReturn = "\x0d";  // CR
const std::string kShiftOut = "\x0e";        // SO: double width for one line
const std::string kDeviceControl4 = "\x14";  // DC4: SO off
const std::string kSelect = "\x11";          // DC1: select the printer again
const std::string kDeselect = "\x13";        // DC3: deselect the printer
const std::string kCancelLine = "\x18";      // CAN: drop the line's text
const std::string kDelete = "\x7f";          // DEL: delete the last character
const std::string kTab = "\x09";             // HT
const std::string kBackspace = "\x08";       // BS

const std::string kInitialise = "\x1b\x40";  // ESC @
const std::string kEscape = "\x1b";          // ESC alone, as a data byte

// Paper and page.
inline std::string pageLengthLines(int n) { return "\x1b\x43" + byte(n); }              // ESC C n
inline std::string pageLengthInches(int n) { return std::string("\x1b\x43", 2) + '\0' + byte(n); }  // ESC C NUL n
inline std::string skipPerforation(int n) { return "\x1b\x4e" + byte(n); }              // ESC N n
const std::string kNoPerforationSkip = "\x1b\x4f";                                       // ESC O
inline std::string spacing216(int n) { return "\x1b\x33" + byte(n); }                   // ESC 3 n
inline std::string spacing72(int n) { return "\x1b\x41" + byte(n); }                    // ESC A n
inline std::string spacing360(int n) { return "\x1b\x2b" + byte(n); }                   // ESC + n
inline std::string feed216(int n) { return "\x1b\x4a" + byte(n); }                      // ESC J n
inline std::string reverseFeed(int n) { return "\x1b\x6a" + byte(n); }                  // ESC j n
const std::string kEighthInch = "\x1b\x30";                                              // ESC 0
// ESC B n1 .. nk NUL: vertical tabs in channel 0.
inline std::string verticalTabs(std::initializer_list<int> lines) { return "\x1b\x42" + bytes(lines) + byte(0); }
// ESC b c n1 .. nk NUL: vertical tabs in channel c.
inline std::string channelTabs(int channel, std::initializer_list<int> lines) {
    return "\x1b\x62" + byte(channel) + bytes(lines) + byte(0);
}
inline std::string selectChannel(int channel) { return "\x1b\x2f" + byte(channel); }    // ESC / c
inline std::string tabIncrement(int which, int n) { return "\x1b\x65" + byte(which) + byte(n); }  // ESC e m n
inline std::string skip(int which, int n) { return "\x1b\x66" + byte(which) + byte(n); }  // ESC f m n

// ESC/P 2 extended commands: ESC ( c nL nH data.
inline std::string extended(char c, const std::string& data) {
    return std::string("\x1b\x28") + c + twoBytes(static_cast<int>(data.size())) + data;
}
inline std::string unit(int m) { return extended('\x55', byte(m)); }                       // ESC ( U: m/3600 inch
inline std::string pageLengthUnits(int n) { return extended('\x43', twoBytes(n)); }        // ESC ( C
inline std::string pageFormat(int top, int bottom) { return extended('\x63', twoBytes(top) + twoBytes(bottom)); }  // ESC ( c
inline std::string absoluteVertical(int n) { return extended('\x56', twoBytes(n)); }       // ESC ( V
inline std::string relativeVertical(int n) { return extended('\x76', twoBytes(n)); }       // ESC ( v
inline std::string asCharacters(const std::string& data) { return extended('\x5e', data); }  // ESC ( ^
inline std::string assignTable(int table, int d2, int d3) { return extended('\x74', bytes({table, d2, d3})); }  // ESC ( t

// The carriage and characters.
inline std::string relativePosition(int n) { return "\x1b\x5c" + twoBytes(n); }        // ESC \ nL nH
inline std::string absolutePosition(int n) { return "\x1b\x24" + twoBytes(n); }        // ESC $ nL nH
inline std::string leftMargin(int n) { return "\x1b\x6c" + byte(n); }                  // ESC l n
inline std::string doubleWidth(int n) { return "\x1b\x57" + byte(n); }                 // ESC W n
inline std::string doubleHeight(int n) { return "\x1b\x77" + byte(n); }                // ESC w n
inline std::string masterSelect(int n) { return "\x1b\x21" + byte(n); }                // ESC ! n
inline std::string script(int n) { return "\x1b\x53" + byte(n); }                      // ESC S n
const std::string kScriptOff = "\x1b\x54";                                              // ESC T
inline std::string proportional(int n) { return "\x1b\x70" + byte(n); }                // ESC p n
inline std::string quality(int n) { return "\x1b\x78" + byte(n); }                     // ESC x n
const std::string kBoldOn = "\x1b\x45";                                                // ESC E
const std::string kBoldOff = "\x1b\x46";                                               // ESC F
inline std::string underline(int n) { return "\x1b\x2d" + byte(n); }                   // ESC - n
inline std::string selectUserSet(int n) { return "\x1b\x25" + byte(n); }               // ESC % n
const std::string kElite = "\x1b\x4d";                                                  // ESC M
inline std::string international(int n) { return "\x1b\x52" + byte(n); }               // ESC R n
inline std::string characterTable(int n) { return "\x1b\x74" + byte(n); }              // ESC t n
const std::string kUpperPrinted = "\x1b\x36";                                           // ESC 6
const std::string kUpperControls = "\x1b\x37";                                          // ESC 7

// Graphics.
// ESC * m nL nH d..: columns given as their bytes.
inline std::string image(int density, int columns, const std::string& data) {
    return "\x1b\x2a" + byte(density) + twoBytes(columns) + data;
}
inline std::string image60(int columns, const std::string& data) { return "\x1b\x4b" + twoBytes(columns) + data; }  // ESC K
inline std::string image120(int columns, const std::string& data) { return "\x1b\x4c" + twoBytes(columns) + data; }  // ESC L
inline std::string image120Fast(int columns, const std::string& data) { return "\x1b\x59" + twoBytes(columns) + data; }  // ESC Y
inline std::string image240(int columns, const std::string& data) { return "\x1b\x5a" + twoBytes(columns) + data; }  // ESC Z
// ESC ^ m nL nH d..: nine-dot graphics, two bytes a column.
inline std::string nineDotImage(int density, int columns, const std::string& data) {
    return "\x1b\x5e" + byte(density) + twoBytes(columns) + data;
}
inline std::string reassign(char letter, int density) { return std::string("\x1b\x3f") + letter + byte(density); }  // ESC ? c m
// ESC . c v h m nL nH d..: raster graphics.
inline std::string raster(int compression, int v, int h, int rows, int columns, const std::string& data) {
    return "\x1b\x2e" + bytes({compression, v, h, rows}) + twoBytes(columns) + data;
}
// ESC & NUL n m d..: user-defined characters n to m.
inline std::string defineCharacters(int first, int last, const std::string& data) {
    return std::string("\x1b\x26", 2) + '\0' + byte(first) + byte(last) + data;
}

}  // namespace sent
