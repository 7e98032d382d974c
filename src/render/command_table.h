#pragma once
// The one table of ESC/P commands the interpreter knows: their lengths and handlers.

#include <cstddef>
#include <string_view>

namespace render {

// Stands for a command whose bytes end before its last parameter.
constexpr std::size_t kIncomplete = static_cast<std::size_t>(-1);

// Number of bytes an ESC command takes from its letter (command[0]) to its
// last parameter or data byte, from the fixed counts and length prefixes of
// ESC/P; kIncomplete when command ends first; 0 for an empty command. An
// unknown letter takes one byte: itself. ESC & defines characters in the
// 9-pin form (an attribute byte and 11 columns each) when attributeCharacters
// is set, else in the 24-pin form (three space bytes, then three bytes a column).
std::size_t commandLength(std::string_view command, bool attributeCharacters = false);

// Whether a density's head moves too fast to fire a pin in two neighbouring
// columns: in the high-speed densities the second of two neighbouring dots
// of a row is not printed (on every head, or only on a head that prints
// the 360 dpi 24-dot density at that speed).
enum class HighSpeed { no, yes, onFastTripleDensityHeads };

// How a graphics density prints: dots per inch across and down, dots per column.
struct ImageMode {
    int horizontalDpi = 0;   // 0 when the density is not one the printer knows
    int verticalDpi = 0;     // 72 for 8 and 9 dots, 180 for 24 dots
    int rows = 0;            // dots per column
    int bytesPerColumn = 0;  // data bytes per column, also for an unknown density
    HighSpeed highSpeed = HighSpeed::no;
};

// The mode of ESC * density, 8-dot densities at eightDotDpi rows per inch;
// an unknown density still has the byte count the printer skips for it.
ImageMode imageMode(int density, int eightDotDpi = 72);
// The fixed-density graphics letters ESC K, ESC L, ESC Y and ESC Z, which ESC ? reassigns.
constexpr int kFixedImageLetters = 4;
// The place of letter among them (0 for ESC K to 3 for ESC Z); -1 for any other letter.
int fixedImageIndex(char letter);

// The number nL + 256 nH of the two bytes at text[0] and text[1], which the caller has checked exist.
int twoByteNumber(std::string_view text);
// twoByteNumber read as a signed number: values from 32768 on are negative (65535 is -1).
int signedNumber(std::string_view text);

}  // namespace render
