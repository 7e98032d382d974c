#pragma once
// Reads pixels back from the binary PPM that pdftoppm writes of a rendered page.

#include <array>
#include <optional>
#include <string>

// Red, green and blue of one pixel, 0 to 255.
using Colour = std::array<int, 3>;

// The colour of pixel (x, y) of a binary PPM, or none outside it.
std::optional<Colour> colourAt(const std::string& ppm, int x, int y);
