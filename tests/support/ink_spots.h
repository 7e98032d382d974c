#pragma once

// Reads a rendered picture as a printer's output is looked at under a
// lens: the separate spots of ink on it, each with its size and centre.
// For a grey picture (a binary PGM as pdftoppm -gray writes it, or pixels
// a test took from an image) without any drawing library.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// A grey picture, one byte a pixel (0 black, 255 white), row after row.
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // Whether the pixel at (x, y) is ink: darker than half; false outside.
    bool ink(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] < 128;
    }
};

// The picture of a binary PGM ("P5", maximum 255); an empty picture when it is none.
inline GreyPicture readPgm(const std::string& bytes) {
    GreyPicture picture;
    std::size_t at = 0;
    // The next number of the header, after white space and comments.
    auto number = [&]() {
        while (at < bytes.size() && (bytes[at] == '#' || std::isspace(static_cast<unsigned char>(bytes[at])))) {
            if (bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n') ++at;
            } else {
                ++at;
            }
        }
        int value = 0;
        bool digits = false;
        while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) {
            value = value * 10 + (bytes[at++] - '0');
            digits = true;
        }
        return digits ? value : -1;
    };
    if (bytes.compare(0, 2, "P5") != 0) return picture;
    at = 2;
    const int width = number();
    const int height = number();
    const int most = number();
    if (width <= 0 || height <= 0 || most != 255) return picture;
    ++at;  // the one white-space byte before the pixels
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (bytes.size() < at + size) return picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    return picture;
}

// One spot: ink pixels that touch (sideways or up and down).
struct InkSpot {
    int left = 0, top = 0, right = 0, bottom = 0;  // the pixels it covers, inclusive
    int pixels = 0;
    double x = 0, y = 0;  // its centre: the mean of its pixels' centres

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    // How much of its bounding box it fills: pi/4 for a disc, 1 for a square.
    double fill() const { return static_cast<double>(pixels) / (width() * height()); }
};

// Every spot of ink in the picture, from the top left.
inline std::vector<InkSpot> inkSpots(const GreyPicture& picture) {
    std::vector<InkSpot> spots;
    std::vector<bool> seen(picture.pixels.size(), false);
    std::vector<std::pair<int, int>> pending;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t index = static_cast<std::size_t>(y * picture.width + x);
            if (seen[index] || !picture.ink(x, y)) continue;
            InkSpot spot{x, y, x, y, 0, 0, 0};
            double sumX = 0, sumY = 0;
            seen[index] = true;
            pending.push_back({x, y});
            while (!pending.empty()) {
                const auto [px, py] = pending.back();
                pending.pop_back();
                ++spot.pixels;
                sumX += px + 0.5;
                sumY += py + 0.5;
                spot.left = std::min(spot.left, px);
                spot.right = std::max(spot.right, px);
                spot.top = std::min(spot.top, py);
                spot.bottom = std::max(spot.bottom, py);
                const std::pair<int, int> neighbours[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
                for (const auto& [nx, ny] : neighbours) {
                    if (!picture.ink(nx, ny)) continue;
                    const std::size_t next = static_cast<std::size_t>(ny * picture.width + nx);
                    if (seen[next]) continue;
                    seen[next] = true;
                    pending.push_back({nx, ny});
                }
            }
            spot.x = sumX / spot.pixels;
            spot.y = sumY / spot.pixels;
            spots.push_back(spot);
        }
    }
    return spots;
}

}  // namespace test_support
