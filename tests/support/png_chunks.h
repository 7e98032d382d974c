#pragma once

// Reads what a PNG file says of itself: its size and its resolution chunk.

#include <cstdint>
#include <optional>
#include <string>

namespace png_chunks {

// The big-endian 32-bit number at of bytes.
inline std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) |
           std::uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

// The pixels per inch a PNG's pHYs chunk gives (one figure for both axes,
// in pixels per metre), or none: no PNG, no such chunk, another unit, or
// axes that differ.
inline std::optional<double> dotsPerInch(const std::string& png) {
    constexpr std::size_t kSignature = 8;
    if (png.size() < kSignature || png.compare(0, kSignature, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
    std::size_t at = kSignature;
    while (at + 8 <= png.size()) {
        const std::uint32_t length = bigEndian(png, at);
        const std::string type = png.substr(at + 4, 4);
        if (at + 12 + length > png.size()) return std::nullopt;
        if (type == "pHYs" && length == 9) {
            const std::uint32_t x = bigEndian(png, at + 8);
            const std::uint32_t y = bigEndian(png, at + 12);
            if (x != y || png[at + 16] != 1) return std::nullopt;
            return x * 0.0254;
        }
        if (type == "IDAT" || type == "IEND") return std::nullopt;  // pHYs comes before the pixels
        at += 12 + length;
    }
    return std::nullopt;
}

}  // namespace png_chunks
