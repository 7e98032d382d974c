#pragma once
// The dot-matrix label of the sides being edited, as cassfold prints it and cassfold-render draws it.

#include <array>
#include <expected>
#include <string>
#include <vector>

// The label's printer bytes for the two side texts (side A's may carry side B
// after "/sideb"), as cassfold sends them; or why there are none, as the
// dialogue says it (titles too long for the widest pitch).
struct LabelBytes {
    std::string bytes;
    std::vector<std::string> notes;  // rows past the label's limit, characters PC437 lacks
};
std::expected<LabelBytes, std::string> labelBytesOf(const std::array<std::string, 2>& texts);

// Draws printer bytes as an SVG of the label, cropped with its cut marks, by
// the renderer at program; the SVG, or why not with what the renderer said.
std::expected<std::string, std::string> drawLabel(const std::string& program, const std::string& bytes);

// cassfold-render's path, beside this program; or why it is not there.
std::expected<std::string, std::string> findLabelRenderer();
