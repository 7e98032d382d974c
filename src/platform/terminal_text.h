#pragma once

#include <string>
#include <string_view>

// The text as it may be written to a terminal without steering it: printable
// ASCII and well-formed UTF-8 characters from U+00A0 up stay as they are;
// every other byte (control bytes, DEL, C1 controls, bytes that are not
// well-formed UTF-8) is shown in octal backslash notation, ESC as "\033".
std::string shownOnTerminal(std::string_view text);
