/*
 * Finds a pixel by parsing the text header for the image's size, then indexing straight into the
 * raw samples behind it.
 */
#include "e2e/ppm_pixels.h"

#include <cstddef>
#include <sstream>

std::optional<Colour> colourAt(const std::string& ppm, int x, int y) {
    std::istringstream in(ppm);
    std::string magic;
    int width = 0, height = 0, most = 0;
    in >> magic >> width >> height >> most;
    // One white-space byte ends the header; the samples follow.
    const std::size_t start = static_cast<std::size_t>(in.tellg()) + 1;
    if (magic != "P6" || x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
    // Rows run top down, three bytes a pixel: in a 4-wide image, (1, 2) starts 3 * (2 * 4 + 1) =
    // 27 bytes in.
    const std::size_t at = start + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(x));
    // Samples cut short give none, not a read past the end.
    if (at + 2 >= ppm.size()) return std::nullopt;
    // Plain char may be signed; without the cast, samples above 127 could turn negative.
    return Colour{static_cast<unsigned char>(ppm[at]), static_cast<unsigned char>(ppm[at + 1]),
                  static_cast<unsigned char>(ppm[at + 2])};
}
