#pragma once
// The formats a document is written in, chosen by option or by the output's name.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace document {

// What a rendered label or stream is written as.
enum class OutputFormat { unknown, pdf, png, svg, escp };

// The format a --format value names ("pdf", "png", "svg", "escp", in any
// letter case); unknown for any other text.
OutputFormat formatNamed(std::string_view name);
// The format a file name's extension stands for (.pdf, .png, .svg, and .prn
// for the raw printer bytes, in any letter case); unknown otherwise.
OutputFormat formatOfFileName(std::string_view fileName);
// The --format name of format; "unknown" for unknown.
const char* formatName(OutputFormat format);

// A PNG's pixels per inch when none is asked for, and the range --dpi takes.
constexpr double kDefaultPngDpi = 300.0;
constexpr double kLeastPngDpi = 10.0;
constexpr double kMostPngDpi = 1200.0;
// What --dpi takes, as its refusal says.
constexpr const char* kDpiValues = "a number from 10 to 1200";
// A --dpi value: the whole of text a number within the range; none otherwise.
std::optional<double> readDpi(std::string_view text);

// The format of a document written to output: formatOption (a --format
// value) when it is not empty, else output's extension; standard output
// without formatOption gets a PDF. A one-line reason instead when neither
// names a format.
std::expected<OutputFormat, std::string> chooseFormat(std::string_view formatOption, std::string_view output);

}  // namespace document
