/*
 * Matches option values and file names to formats through one table, and checks the resolution
 * given for a PNG. chooseFormat ties the lookups together: an option decides alone, then standard
 * output gets its default, and only then does the file name count. Text that matches no row comes
 * back as unknown, which chooseFormat turns into a message for the user.
 */
#include "output/output_format.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "text/choices.h"

namespace document {

namespace {

struct FormatNames {
    OutputFormat format;
    const char* name;       // as --format takes it
    const char* extension;  // as a file name ends, with its dot
};

// The unknown format has no row, so formatName reaches its fallback for it.
constexpr std::array kFormats = {
    FormatNames{OutputFormat::pdf, "pdf", ".pdf"},
    FormatNames{OutputFormat::png, "png", ".png"},
    FormatNames{OutputFormat::svg, "svg", ".svg"},
    FormatNames{OutputFormat::escp, "escp", ".prn"},
};

}  // namespace

OutputFormat formatNamed(std::string_view name) {
    for (const FormatNames& known : kFormats) {
        if (spellsName(name, known.name)) return known.format;
    }
    return OutputFormat::unknown;
}

OutputFormat formatOfFileName(std::string_view fileName) {
    for (const FormatNames& known : kFormats) {
        const std::string_view extension = known.extension;
        // The name must be longer than the extension: "a.pdf" has 5 characters against 4 and
        // matches, while a bare ".pdf" does not.
        if (fileName.size() > extension.size() &&
            spellsName(fileName.substr(fileName.size() - extension.size()), extension)) {
            return known.format;
        }
    }
    return OutputFormat::unknown;
}

const char* formatName(OutputFormat format) {
    for (const FormatNames& known : kFormats) {
        if (known.format == format) return known.name;
    }
    return "unknown";
}

std::expected<OutputFormat, std::string> chooseFormat(std::string_view formatOption, std::string_view output) {
    // A bad option is an error even when the extension would do; with png asked for, "out.pdf" is
    // still a PNG.
    if (!formatOption.empty()) {
        const OutputFormat named = formatNamed(formatOption);
        if (named == OutputFormat::unknown) {
            return std::unexpected("unknown format '" + std::string(formatOption) + "' (use pdf, png, svg or escp)");
        }
        return named;
    }
    if (output == kStandardStreamName) return OutputFormat::pdf;
    const OutputFormat byName = formatOfFileName(output);
    if (byName == OutputFormat::unknown) {
        return std::unexpected("cannot tell the format of " + std::string(output) +
                          " from its extension (use --format=pdf, png, svg or escp)");
    }
    return byName;
}

std::optional<double> readDpi(std::string_view text) {
    // strtod needs a terminated string, which a view does not promise.
    const std::string digits(text);
    char* end = nullptr;
    // end shows where the number stopped: "300" is used up whole, while "300x" stops at the x and
    // is refused below.
    const double value = std::strtod(digits.c_str(), &end);
    // "nan" and "inf" are numbers to strtod, which no range would catch.
    if (digits.empty() || end != digits.c_str() + digits.size() || !std::isfinite(value)) return std::nullopt;
    // Both limits are accepted: 10 and 1200 pass, 9.9 does not.
    if (value < kLeastPngDpi || value > kMostPngDpi) return std::nullopt;
    return value;
}

}  // namespace document
