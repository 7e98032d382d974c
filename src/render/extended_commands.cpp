#include "render/extended_commands.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "render/escp.h"
#include "render/command_table.h"

namespace render {

namespace {

constexpr std::size_t kExtendedHeader = 3;  // c nL nH after ESC (
constexpr Units k3600th = kUnitsPerInch / 3600;  // ESC ( U counts in these
constexpr std::array kDefinedUnitChoices = {5, 10, 20, 30, 40, 50, 60};  // m of ESC ( U, in 1/3600 inch

// ESC ( U: the unit m/3600 inch, for the choices the printer knows.
void definedUnit(PrinterState& printer, unsigned m) {
    if (std::find(kDefinedUnitChoices.begin(), kDefinedUnitChoices.end(), static_cast<int>(m)) == kDefinedUnitChoices.end()) return;
    printer.unit = m * k3600th;
    printer.unitDefined = true;
}

// ESC ( V to a place below the top margin, ESC ( v by a distance.
void verticalMove(PrinterState& printer, Units distance, bool fromTop) {
    if (fromTop) {
        printer.form.moveTo(distance);
    } else {
        printer.form.moveBy(distance);
    }
    printer.paperMoved();
}

// ESC ( ^: every byte printed as the character the table has for it, even where it is a control.
void asCharacters(PrinterState& printer, std::string_view data) {
    for (char byte : data) {
        const Decoded decoded = printer.tables.decodeAsCharacter(static_cast<std::uint8_t>(byte));
        if (decoded.kind == Decoded::Kind::character) printer.print(decoded);
    }
}

}  // namespace

void extendedCommand(PrinterState& printer, std::string_view parameters) {
    const std::string_view data = parameters.substr(kExtendedHeader);
    const Units unit = printer.unit;
    switch (parameters[0]) {
    case escp::kExtendedUnit:
        if (printer.profile.definedUnit && data.size() == 1) definedUnit(printer, byteValue(data[0]));
        break;
    case escp::kExtendedPageLength:
        if (data.size() == 2) printer.form.setLength(twoByteNumber(data) * unit);
        break;
    case escp::kExtendedPageFormat:
        if (data.size() == 4) printer.form.setMargins(twoByteNumber(data) * unit, twoByteNumber(data.substr(2)) * unit);
        break;
    case escp::kExtendedAbsoluteVertical:
        if (data.size() == 2) verticalMove(printer, twoByteNumber(data) * unit, true);
        break;
    case escp::kExtendedRelativeVertical:
        if (data.size() == 2) verticalMove(printer, signedNumber(data) * unit, false);
        break;
    case escp::kExtendedAsCharacters: asCharacters(printer, data); break;
    case escp::kExtendedAssignTable:
        if (data.size() == 3) printer.tables.assign(byteValue(data[0]), byteValue(data[1]), byteValue(data[2]));
        break;
    default: break;
    }
}

}  // namespace render
