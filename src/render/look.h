#pragma once
// The looks a rendered document is drawn in, as one table.

#include <optional>
#include <string>
#include <string_view>

namespace document {

// How the printed characters and dots are drawn.
enum class Look {
    clean,  // characters as the font's outlines stretched to their cells, graphics as solid squares
    dots,   // every character and dot of graphics as the round dots a print head strikes
};

// The look a --look value names ("clean" or "dots"); nothing for any other text.
std::optional<Look> lookNamed(std::string_view name);
// The --look name of look.
const char* lookName(Look look);
// The names --look takes, for messages and usage texts: "clean or dots".
std::string lookChoices();

}  // namespace document
