#pragma once

#include <string_view>

#include "render/page_builder.h"
#include "render/page_model.h"
#include "text/code_page.h"

namespace render {

// Prints an ESC/P stream on paper as an Epson printer does and returns the
// pages. Characters are decoded through characters. Unknown commands are
// skipped with their parameters, other control bytes ignored; a stream that
// ends inside a command ends there. Time and memory grow with the stream's
// length only, whatever its bytes.
Document interpret(std::string_view bytes, const CodePageCharacters& characters, const Paper& paper = {});

}  // namespace render
