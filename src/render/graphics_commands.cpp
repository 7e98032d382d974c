/*
 * Picks the Graphics method for a command letter and passes its band, or the absence of one, to
 * printBand. The room is read once, before anything is printed.
 */
#include "render/graphics_commands.h"

#include "render/escp.h"

namespace render {

bool graphicsCommand(PrinterState& printer, char letter, std::string_view parameters) {
    const Units room = printer.carriage.room();
    switch (letter) {
    case escp::kReassignImage: printer.graphics.reassign(parameters[0], byteValue(parameters[1])); break;
    case escp::kImage60:
    case escp::kImage120:
    case escp::kImage120Fast:
    case escp::kImage240: printer.printBand(printer.graphics.fixedDensity(letter, parameters, room)); break;
    case escp::kImage: printer.printBand(printer.graphics.image(parameters, room)); break;
    case escp::kNineDotImage: printer.printBand(printer.graphics.nineDot(parameters, room)); break;
    case escp::kRasterImage: printer.printBand(printer.graphics.raster(parameters, room)); break;
    // False means only that the letter is not a graphics command; a known one whose density gives
    // no band still returns true.
    default: return false;
    }
    return true;
}

}  // namespace render
