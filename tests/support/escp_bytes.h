#pragma once

// The printer sequences the label uses, spelled out byte by byte on their
// own, so that a wrong constant in the program cannot hide in the tests.

#include <string>

namespace expected {

const std::string kReset = "\x1b" "@" "\x1b" "x" "\x01" "\n";       // ESC @ initialise, ESC x 1 letter quality, LF
const std::string kEighthInch = "\x1b" "0";                           // ESC 0: 1/8-inch line spacing
const std::string kElite = "\x1b" "M";                                // ESC M: elite, 12 cpi
const std::string kCondensed = "\x0f";                                // SI: condensed on
const std::string kCancelCondensed = "\x12";                          // DC2: condensed off
const std::string kDoubleHeightOn = "\x1b" "w" "\x01";                // ESC w 1: double height on
const std::string kDoubleHeightOff = std::string("\x1b" "w") + '\0';  // ESC w 0: double height off

}  // namespace expected
