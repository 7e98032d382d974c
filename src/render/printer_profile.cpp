#include "render/printer_profile.h"

#include <array>

namespace render {

namespace {

// A draft character is twelve dot columns wide on both heads, whatever the pitch.
constexpr double kDraftColumnsPerCell = 12.0;
// A 24-pin head prints letter quality at 360 dots per inch at every pitch.
constexpr double kLetterQualityDensity = 360.0;

constexpr std::array kProfiles = {
    PrinterProfile{Pins::nine, kNinePins, kUnitsPerInch / 216, kUnitsPerInch / 72, 72, false, false, true,
                   false, true, PaperFeed::continuous},
    PrinterProfile{Pins::twentyFour, kTwentyFourPins, kUnitsPerInch / 180, kUnitsPerInch / 60, 60, true, true, false,
                   true, false, PaperFeed::sheet},
};

}  // namespace

const PrinterProfile& profileFor(Pins pins) { return pins == Pins::nine ? kProfiles[0] : kProfiles[1]; }

double characterDensity(const PrinterProfile& profile, Units cell, bool letterQuality) {
    if (letterQuality && profile.pins == Pins::twentyFour) return kLetterQualityDensity;
    return kDraftColumnsPerCell * static_cast<double>(kUnitsPerInch) / static_cast<double>(cell);
}

}  // namespace render
