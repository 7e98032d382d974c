#pragma once
// The calibration page: squares and rulers of known size that show how far a printer prints off size and off place.

#include <expected>
#include <string>

#include "output/output_format.h"
#include "output/printer_correction.h"
#include "output/sink.h"

namespace draw {

// Where the calibration page's pieces stand, in millimetres from the
// paper's top-left corner, so that what measures them knows where to look.
constexpr double kSquareLeft = 40.0;            // the 100 mm square's top-left corner
constexpr double kSquareTop = 55.0;
constexpr double kInchSquareTop = 165.0;        // the 4 in square, below it, its left side in line
constexpr double kStrokeWidth = 0.3;            // every line of the page
constexpr double kEdgeMarkLength = 20.0;        // the top and left edge marks
constexpr double kEdgeMarkStart = 60.0;         // where along its edge each begins

// What one calibration page shows besides its marks.
struct CalibrationPage {
    double width = 0;                  // the paper, in points
    double height = 0;
    std::string instructions[2];       // the two lines at the top of the front
    bool twoSided = false;             // a back page with its own edge marks follows
    std::string backInstruction;       // the line at the top of the back page
};

// Draws page in format (a PNG at dpi) into out, every position moved and
// scaled by correction (the back page by its back offset too): the marks
// kCalibrationMarkDistance from the top and left edges, the
// 100 mm and 4 in squares, millimetre and inch rulers along the top and the
// left of the squares from their corner, and the instructions. An SVG or PNG
// holds the front page alone. Why not, as one line; out is not finished either way.
std::expected<void, std::string> drawCalibrationPage(const CalibrationPage& page, document::OutputFormat format, double dpi,
                                   const document::PrinterCorrection& correction, Sink& out);

}  // namespace draw
