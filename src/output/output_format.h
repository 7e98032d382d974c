#pragma once

#include <string>
#include <string_view>

#include "text/expected.h"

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

// The format of a document written to output: formatOption (a --format
// value) when it is not empty, else output's extension; standard output
// without formatOption gets a PDF. A one-line reason instead when neither
// names a format.
Expected<OutputFormat> chooseFormat(std::string_view formatOption, std::string_view output);

}  // namespace document
