/*
 * Turns a measured calibration page into the scales and offsets that undo a printer's error, and
 * keeps such corrections as grouped text, one group a queue. readMeasuredSize and readOffset check
 * what was measured, and correctionFrom does the arithmetic. readPrinterProfiles splits the text
 * into lines and hands each key to readKey, while writePrinterProfiles produces the same layout.
 * The readers share number and pair, which refuse a value unless the whole of it parses. A failure
 * travels back as a phrase, gaining its line number and then the file's path on the way out.
 */
#include "output/printer_correction.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"

namespace document {

namespace {

constexpr std::string_view kMillimetres = "mm";
constexpr std::string_view kSpaces = " \t";

// Blank text gives an empty view; any other result points into text's own characters and must not
// outlive them.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kSpaces);
    return text.substr(first, last - first + 1);
}

// The whole of text as a finite decimal number, or none. The C library
// reads it (the numeric locale stays "C"): the C++ library's own reader
// would bring the maths library into a program that starts with libc alone.
std::optional<double> number(std::string_view text) {
    text = trimmed(text);
    // The character set shuts out forms strtod would otherwise take: hexadecimal, exponents, inf
    // and nan.
    if (text.empty() || text.find_first_not_of("+-.0123456789") != std::string_view::npos) return {};
    // strtod needs a terminating NUL, which a view into a longer line does not have.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // Text such as 1.2.3 passes the character test but stops strtod early, and a very long run of
    // digits overflows to infinity.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return {};
    return value;
}

// text without a trailing "mm".
std::string_view withoutUnit(std::string_view text) {
    text = trimmed(text);
    // From "1.5 mm" this leaves a space behind the 1.5, which number trims.
    if (text.ends_with(kMillimetres)) text.remove_suffix(kMillimetres.size());
    return text;
}

// "A,B" as two numbers, or none.
std::optional<std::pair<double, double>> pair(std::string_view text, char separator) {
    // The first separator splits the text, so 1,2,3 leaves 2,3 as the second half, which number
    // refuses for its comma.
    const std::size_t split = text.find(separator);
    if (split == std::string_view::npos) return {};
    const std::optional<double> first = number(withoutUnit(text.substr(0, split)));
    const std::optional<double> second = number(withoutUnit(text.substr(split + 1)));
    if (!first || !second) return {};
    return std::pair{*first, *second};
}

// A short text that reads back as value.
std::string written(double value) {
    // correctionFrom gives -0 as the offset of a printer that measured true, because it negates a
    // zero shift.
    if (value == 0) value = 0;  // no "-0"
    char buffer[32];
    for (const char* format : {"%.15g", "%.17g"}) {
        std::snprintf(buffer, sizeof buffer, format, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

// value as a message shows it, to four figures.
std::string shown(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", value);
    return buffer;
}

// The keys of a group, each read into its place of a correction.
struct Key {
    std::string_view name;
    double PrinterCorrection::*first;
    double PrinterCorrection::*second;  // for a key of two values; null for one
};
// A key missing here is refused as unknown, so a key added to writePrinterProfiles needs its entry
// here too.
constexpr Key kKeys[] = {
    {"scale-x", &PrinterCorrection::scaleX, nullptr},
    {"scale-y", &PrinterCorrection::scaleY, nullptr},
    {"offset-x", &PrinterCorrection::offsetX, nullptr},
    {"offset-y", &PrinterCorrection::offsetY, nullptr},
    {"back-offset", &PrinterCorrection::backOffsetX, &PrinterCorrection::backOffsetY},
};
// A scale outside these is no printer's error but a broken file.
constexpr double kLeastScale = kCalibrationSquare / kMostMeasuredSquare;
// This is 100 / 80 = 1.25, and the least scale is 100 / 120, about 0.8333: the smaller the square
// came out, the larger the scale that mends it.
constexpr double kMostScale = kCalibrationSquare / kLeastMeasuredSquare;

// Applies "key = value" to correction, or says why not.
std::expected<void, std::string> readKey(std::string_view key, std::string_view value, PrinterCorrection& correction) {
    for (const Key& known : kKeys) {
        if (known.name != key) continue;
        if (known.second != nullptr) {
            const std::optional<std::pair<double, double>> both = pair(value, ',');
            if (!both) return std::unexpected(std::string(key) + " is not two millimetre values X,Y");
            // Both halves are read before either is stored, so a bad pair leaves the correction as
            // it was.
            correction.*known.first = both->first;
            correction.*known.second = both->second;
            return {};
        }
        // The name's prefix chooses the rules: a scale takes no unit and must lie in range, an
        // offset may end in mm. A new scale key must start the same way to be checked.
        const bool isScale = key.starts_with("scale");
        const std::optional<double> read = number(isScale ? trimmed(value) : withoutUnit(value));
        if (!read) return std::unexpected(std::string(key) + " is not a number");
        if (isScale && (*read < kLeastScale || *read > kMostScale)) {
            return std::unexpected(std::string(key) + " " + shown(*read) + " is not a scale from " + shown(kLeastScale) +
                              " to " + shown(kMostScale));
        }
        correction.*known.first = *read;
        return {};
    }
    return std::unexpected("unknown key '" + std::string(key) + "'");
}

}  // namespace

PrinterCorrection correctionFrom(const CalibrationMeasure& measure) {
    // The printer puts a drawn position q at q * k + e on the paper, so a
    // position p is drawn at (p - e) / k; the marks tell e once k is known.
    const double kx = measure.width / kCalibrationSquare;
    // Neither side may be zero, as both factors are divided by below; readMeasuredSize accepts no
    // such side.
    const double ky = measure.height / kCalibrationSquare;
    // A mark drawn at 10 lands at 10 * k + e and is found at 10 + offset, which gives e. A square
    // 102 wide with an offset of 1.2 has k = 1.02 and e = 10 + 1.2 - 10.2 = 1, so its scale is
    // about 0.9804 and its correcting offset about -0.9804.
    const auto shift = [](double offset, double k) { return kCalibrationMarkDistance + offset - kCalibrationMarkDistance * k; };
    PrinterCorrection correction;
    correction.scaleX = 1.0 / kx;
    correction.scaleY = 1.0 / ky;
    correction.offsetX = -shift(measure.offsetX, kx) / kx;
    correction.offsetY = -shift(measure.offsetY, ky) / ky;
    // The front offset already applies to back pages, so only the difference between the sides is
    // left to undo. With k = 1.02, 1.2 in front and 2.22 on the back give -1.02 / 1.02 = -1.
    correction.backOffsetX = -(measure.backOffsetX - measure.offsetX) / kx;
    correction.backOffsetY = -(measure.backOffsetY - measure.offsetY) / ky;
    return correction;
}

std::expected<void, std::string> readMeasuredSize(std::string_view text, CalibrationMeasure& measure) {
    const std::optional<std::pair<double, double>> size = pair(withoutUnit(text), 'x');
    if (!size) return std::unexpected(std::string("a size WIDTHxHEIGHT in millimetres, such as 100.8x99.6mm"));
    for (const double side : {size->first, size->second}) {
        if (side < kLeastMeasuredSquare || side > kMostMeasuredSquare) {
            return std::unexpected("sides from " + shown(kLeastMeasuredSquare) + " to " + shown(kMostMeasuredSquare) +
                              " mm, as the 100 mm square can measure");
        }
    }
    // measure changes only after both sides have passed; its offsets are left alone.
    measure.width = size->first;
    measure.height = size->second;
    return {};
}

std::expected<void, std::string> readOffset(std::string_view text, double& x, double& y) {
    const std::optional<std::pair<double, double>> both = pair(text, ',');
    // The limits themselves are allowed, and on failure x and y keep their values.
    if (!both || std::abs(both->first) > kMostOffset || std::abs(both->second) > kMostOffset) {
        return std::unexpected("two millimetre values X,Y from -" + shown(kMostOffset) + " to " + shown(kMostOffset) +
                          ", such as 1.5,-0.5");
    }
    x = both->first;
    y = both->second;
    return {};
}

std::expected<PrinterProfiles, std::string> readPrinterProfiles(std::string_view text) {
    PrinterProfiles profiles;
    // Points into profiles; a std::map does not move its elements when others are added, so it
    // stays valid as groups follow.
    PrinterCorrection* group = nullptr;
    int number = 0;
    while (!text.empty()) {
        // Blank lines and comments count too, so the number in a message matches the line in an
        // editor.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still read, and a final newline adds no further line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = trimmed(line);
        const auto failure = [number](const std::string& why) {
            return std::unexpected("line " + std::to_string(number) + ": " + why);
        };
        // Comments take whole lines only: in "scale-x = 1 # note" the note becomes part of the
        // value, and number refuses it.
        if (line.empty() || line.starts_with('#') || line.starts_with(';')) continue;
        if (line.starts_with('[')) {
            // Three characters are the least that hold a name, so [] is refused.
            if (!line.ends_with(']') || line.size() < 3) return failure("a group is a queue's name in [ ]");
            // A new name starts from the identity correction. A repeated one continues its earlier
            // group, where a key given again replaces the old value.
            group = &profiles[std::string(line.substr(1, line.size() - 2))];
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return failure("neither a [queue] group nor a key = value line");
        if (group == nullptr) return failure("a key before the first [queue] group");
        const std::expected<void, std::string> read = readKey(trimmed(line.substr(0, equals)), line.substr(equals + 1), *group);
        if (!read) return failure(read.error());
    }
    return profiles;
}

std::string writePrinterProfiles(const PrinterProfiles& profiles) {
    std::string text =
        "# Corrections of printers that print off size or off place, one group a print queue,\n"
        "# written by cassfold calibrate. Offsets are in millimetres.\n";
    // The map yields the queues sorted by name, so equal profiles give equal text. Values still at
    // the identity are written as well.
    for (const auto& [queue, correction] : profiles) {
        text += "\n[" + queue + "]\n";
        text += "scale-x = " + written(correction.scaleX) + "\n";
        text += "scale-y = " + written(correction.scaleY) + "\n";
        text += "offset-x = " + written(correction.offsetX) + "\n";
        text += "offset-y = " + written(correction.offsetY) + "\n";
        text += "back-offset = " + written(correction.backOffsetX) + "," + written(correction.backOffsetY) + "\n";
    }
    return text;
}

std::optional<std::string> printerProfilesPath(const char* xdgConfigHome, const char* home) {
    constexpr const char* kFile = "/cassfold/printers.ini";
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + kFile;
    // Reached also when XDG_CONFIG_HOME is empty, since its first character is then no slash.
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config" + kFile;
    return {};
}

ProfilesReading readProfilesFile(const std::string& path) {
    ProfilesReading reading;
    if (!identityOfPath(path)) return reading;
    // Set before reading, so that a file that exists but fails is told apart from one that is
    // absent.
    reading.present = true;
    const std::expected<std::string, std::string> text = readWholeFile(path);
    if (!text) {
        reading.error = text.error();
        return reading;
    }
    std::expected<PrinterProfiles, std::string> profiles = readPrinterProfiles(*text);
    if (!profiles) {
        // A parse error knows only its line, so the path is put in front; profiles stays empty,
        // without the groups read before the bad line.
        reading.error = path + ": " + profiles.error();
        return reading;
    }
    reading.profiles = std::move(*profiles);
    return reading;
}

}  // namespace document
