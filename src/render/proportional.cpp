#include "render/proportional.h"

#include <array>

namespace render {

namespace {

constexpr std::uint8_t kFirstCode = 0x20;
constexpr Units kWidthUnit = kUnitsPerInch / 120;
constexpr int kPicaWidth = 12;

// Widths in 1/120 inch of the codes 20h to 7Eh, sixteen to a row.
constexpr std::array<std::uint8_t, 95> kWidths = {
    12, 5,  8,  12, 12, 12, 12, 5,  6,  6,  12, 12, 7,  12, 6,  10,  // 20-2F  ! " # $ % & ' ( ) * + , - . /
    12, 8,  12, 12, 12, 12, 12, 12, 12, 12, 6,  6,  10, 12, 10, 12,  // 30-3F 0-9 : ; < = > ?
    12, 12, 12, 12, 12, 12, 12, 12, 12, 8,  11, 12, 12, 12, 12, 12,  // 40-4F @ A-O
    12, 12, 12, 12, 12, 12, 12, 12, 10, 12, 10, 8,  10, 8,  12, 12,  // 50-5F P-Z [ \ ] ^ _
    5,  12, 11, 11, 11, 12, 10, 11, 11, 8,  9,  10, 8,  12, 11, 12,  // 60-6F ` a-o
    11, 11, 11, 12, 11, 12, 12, 12, 10, 12, 10, 9,  5,  9,  12,      // 70-7E p-z { | } ~
};

}  // namespace

Units proportionalWidth(std::uint8_t code) {
    const std::size_t index = static_cast<std::size_t>(code) - kFirstCode;
    if (code < kFirstCode || index >= kWidths.size()) return kPicaWidth * kWidthUnit;
    return kWidths[index] * kWidthUnit;
}

}  // namespace render
