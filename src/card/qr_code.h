#pragma once
// A link as a QR code: its modules, encoded by libqrencode.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace card {

// The light modules kept around a code inside its square, beyond the white
// of the panel's margin.
constexpr int kQrQuietModules = 2;

// A QR code's modules, dark or light, row by row from the top left.
struct QrCode {
    int size = 0;             // modules a side
    std::vector<bool> dark;   // size × size

    bool at(int column, int row) const { return dark[static_cast<std::size_t>(row * size + column)]; }
};

// The QR code of text as 8-bit data at error correction level M, the
// smallest version that holds it; one line saying why when there is none.
std::expected<QrCode, std::string> encodeQr(std::string_view text);

}  // namespace card
