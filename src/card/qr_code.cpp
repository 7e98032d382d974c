/*
 * Encodes text through libqrencode and copies the modules into a QrCode, which therefore outlives
 * the library's own symbol.
 */
#include "card/qr_code.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include <qrencode.h>

namespace card {

std::expected<QrCode, std::string> encodeQr(std::string_view text) {
    // The encoder reads up to a terminating null, which a string_view need not have.
    const std::string data(text);
    // Version 0 asks for the smallest version that holds the data.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(data.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code) return std::unexpected("cannot make a QR code of the link: " + std::string(std::strerror(errno)));
    QrCode made;
    made.size = code->width;
    made.dark.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
    // Only the lowest bit tells dark from light; the higher bits describe the module's role.
    for (std::size_t i = 0; i < made.dark.size(); ++i) made.dark[i] = (code->data[i] & 1) != 0;
    return made;
}

}  // namespace card
