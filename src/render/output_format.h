#pragma once

#include <string_view>

namespace render {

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

}  // namespace render
