#pragma once
// The trim and bleed boxes of a finished PDF, set by libqpdf: cairo writes neither.

#include <expected>
#include <string>

#include "card/geometry/card_sheet.h"

namespace card {

// pdf with every page's TrimBox and BleedBox set to trim and bleed (in
// points from the page's top-left corner, as the sheet lays them out, on
// pages pageHeight points tall); one line saying why when pdf cannot be read.
std::expected<std::string, std::string> withPrintBoxes(const std::string& pdf, const document::Line& trim,
                                                       const document::Line& bleed, double pageHeight);

}  // namespace card
