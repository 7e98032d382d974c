#pragma once
// Per-printer corrections of size and place (printers.ini), and how a measured calibration page becomes one.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <expected>

namespace document {

// The calibration page's marks stand this far from the paper's top and left
// edges, and its square is this wide and tall, in millimetres.
constexpr double kCalibrationMarkDistance = 10.0;
constexpr double kCalibrationSquare = 100.0;
// The sizes a measured square may have and the offsets a mark may show, in
// millimetres: a printer further off than that is not one a correction mends.
constexpr double kLeastMeasuredSquare = 80.0;
constexpr double kMostMeasuredSquare = 120.0;
constexpr double kMostOffset = 30.0;

// How one printer's pages are drawn so that they come out true: a drawn
// position p (millimetres from the page's top-left corner) is drawn at
// p * scale + offset; back pages of a two-sided print move by the back
// offset as well.
struct PrinterCorrection {
    double scaleX = 1.0;
    double scaleY = 1.0;
    double offsetX = 0.0;  // millimetres
    double offsetY = 0.0;
    double backOffsetX = 0.0;
    double backOffsetY = 0.0;

    friend bool operator==(const PrinterCorrection&, const PrinterCorrection&) = default;
};

// What a user measured on a calibration page printed without correction:
// the square's sides, and how far the marks stand from where they belong
// (the distance from the edge minus kCalibrationMarkDistance; positive is
// right of or below it), on the front and on the back.
struct CalibrationMeasure {
    double width = kCalibrationSquare;
    double height = kCalibrationSquare;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double backOffsetX = 0.0;
    double backOffsetY = 0.0;
};

// The correction that makes a printer that printed measure print true.
PrinterCorrection correctionFrom(const CalibrationMeasure& measure);

// "100.8x99.6mm" (or without the unit) as the square's width and height in
// millimetres; why not, as a phrase for a message, when it is no such size
// or a side lies outside the measured square's range.
std::expected<void, std::string> readMeasuredSize(std::string_view text, CalibrationMeasure& measure);
// "X,Y" in millimetres (a unit "mm" allowed), each within kMostOffset; why not otherwise.
std::expected<void, std::string> readOffset(std::string_view text, double& x, double& y);

// Every printer's correction by queue name.
using PrinterProfiles = std::map<std::string, PrinterCorrection>;

// The profiles of the text of a printers.ini: "[QUEUE]" groups of "key =
// value" lines (scale-x, scale-y, offset-x, offset-y, back-offset), comments
// after "#" or ";", blank lines. A key a group does not give keeps the
// identity's value. Why not, as "line N: ...", at the first line that is none of these.
std::expected<PrinterProfiles, std::string> readPrinterProfiles(std::string_view text);
// The text of a printers.ini holding profiles, which readPrinterProfiles reads back as they are.
std::string writePrinterProfiles(const PrinterProfiles& profiles);

// The file's place: configHome/cassfold/printers.ini, where configHome is
// $XDG_CONFIG_HOME when it is an absolute path, else home/.config; none
// without either.
std::optional<std::string> printerProfilesPath(const char* xdgConfigHome, const char* home);

// What reading a printers.ini found.
struct ProfilesReading {
    bool present = false;      // the file exists
    PrinterProfiles profiles;  // empty when it does not, or could not be read
    std::string error;         // "PATH: line N: ..." or "cannot read PATH: ..."; empty when read or absent
};
// Reads the printers.ini at path; a file that is not there is no error.
ProfilesReading readProfilesFile(const std::string& path);

}  // namespace document
