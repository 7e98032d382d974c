/*
 * Holds the table of card styles and turns typed lengths into panel heights in points. Lookups
 * hand out entries of that one table, and the positions of panels and folds are summed from the
 * heights on each call, so a changed height moves all below it. Text from --panels is cut at its
 * commas, each part converted to points by the length reader, and the heights put into a copy of
 * the style's panels. That copy is handed back only once each height and their sum are within
 * limits.
 */
#include "card/geometry/card_geometry.h"

#include <cstdlib>
#include <cmath>
#include <cstdio>

#include "text/choices.h"

namespace document {

namespace {

constexpr double kInch = kPointsPerInch;

// These helpers take inches and store points, so cover(2.5625) is 184.5 points high.
constexpr PanelSpec cover(double inches) { return {PanelRole::cover, "front", inches * kInch}; }
constexpr PanelSpec spine() { return {PanelRole::spine, "spine", 0.5 * kInch}; }
constexpr PanelSpec flap(std::string_view name, double inches) { return {PanelRole::flap, name, inches * kInch}; }
constexpr PanelSpec lists(std::string_view name, double inches) { return {PanelRole::lists, name, inches * kInch}; }

// The standard J-card first: it is what --card without a style means.
constexpr CardStyle kStyles[] = {
    {"jcard", {cover(2.5625), spine(), flap("back", 1.0)},
     "front 2 9/16 in with the lists, spine 1/2 in, back flap 1 in"},
    {"short", {cover(2.5625), spine(), flap("back", 0.6)},
     "front 2 9/16 in with the lists, spine 1/2 in, back flap 0.6 in"},
    {"ucard", {cover(2.5625), spine(), lists("back", 2.5625)},
     "front 2 9/16 in, spine 1/2 in, back 2 9/16 in with the lists"},
    {"4panel", {flap("flap", 1.0), spine(), cover(2.5625), lists("inside", 2.4375)},
     "flap 1 in, spine 1/2 in, front 2 9/16 in, inside 2 7/16 in with the lists"},
    {"5panel", {flap("flap", 1.0), spine(), cover(2.5625), lists("inside", 2.4375), lists("fifth panel", 2.65625)},
     "as 4panel, the lists running on to a fifth panel of 2 21/32 in"},
};

// The units a length is written in, and their size in points.
struct Unit {
    std::string_view suffix;
    double points;
};
// No suffix here ends with another, so a text matches at most one entry and their order is free.
constexpr Unit kUnits[] = {
    {"in", kInch},
    {"mm", kPointsPerMillimetre},
    {"cm", 10.0 * kPointsPerMillimetre},
    {"pt", 1.0},
};

// How many heights a --panels value has, in words.
constexpr std::string_view kCountNames[kMostPanels + 1] = {"no", "one", "two", "three", "four", "five"};

// A length in points as the message shows it, in inches.
std::string inches(double points) {
    char text[32];
    // Three significant digits: 756 points reads "10.5in".
    std::snprintf(text, sizeof text, "%.3gin", points / kInch);
    return text;
}

}  // namespace

std::span<const CardStyle> cardStyles() { return kStyles; }

std::optional<CardStyle> cardStyleNamed(std::string_view name) { return named(kStyles, name); }

std::string cardStyleNames() { return choiceNames(kStyles); }

double Panels::total() const {
    double sum = 0;
    for (const PanelSpec& spec : list()) sum += spec.height;
    return sum;
}

// Sums the heights above the panel, so index 0 gives 0 and an index equal to panelCount() gives
// the whole height. For jcard, panel 2 starts at 184.5 + 36 = 220.5 points.
double CardShape::panelTop(int index) const {
    double top = 0;
    for (int i = 0; i < index; ++i) top += panelHeight(i);
    return top;
}

std::vector<int> CardShape::panelsOf(PanelRole role) const {
    std::vector<int> found;
    for (int i = 0; i < panelCount(); ++i) {
        if (panel(i).role == role) found.push_back(i);
    }
    return found;
}

std::optional<int> CardShape::firstPanelOf(PanelRole role) const {
    const std::vector<int> found = panelsOf(role);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<double> CardShape::folds() const {
    std::vector<double> lines;
    // Starts at 1 because the top of panel 0 is the card's edge, not a fold; jcard gives 184.5 and
    // 220.5.
    for (int i = 1; i < panelCount(); ++i) lines.push_back(panelTop(i));
    return lines;
}

// The suffix picks the factor and the rest must be one number: "12.7mm" is 12.7 * 72 / 25.4 = 36
// points. Negative lengths are returned as they are, so callers check the range.
std::optional<double> readLength(std::string_view text) {
    for (const Unit& unit : kUnits) {
        if (!text.ends_with(unit.suffix)) continue;
        const std::string_view number = text.substr(0, text.size() - unit.suffix.size());
        // strtod, not from_chars: the latter would bring the maths library into cassfold.
        const std::string digits(number);
        char* end = nullptr;
        const double value = std::strtod(digits.c_str(), &end);
        // strtod would also take leading blanks, a plus sign, "inf" and "nan"; the test of the
        // first character refuses these, and the test of end refuses trailing characters, as in
        // "1.5x".
        const bool whole = !digits.empty() && end == digits.c_str() + digits.size() &&
                           (digits[0] == '-' || digits[0] == '.' || (digits[0] >= '0' && digits[0] <= '9'));
        // Still needed after the test above: "-inf" and an overflowing "1e999" get this far.
        if (!whole || !std::isfinite(value)) return std::nullopt;
        return value * unit.points;
    }
    return std::nullopt;
}

PanelsReading readPanels(std::string_view text, const Panels& style) {
    PanelsReading reading;
    // "three panel heights FRONT,SPINE,BACK are needed, such as 2.5625in,0.5in,1in"
    std::string names, example;
    for (const PanelSpec& spec : style.list()) {
        std::string name(spec.name.substr(0, spec.name.find(' ')));
        // Works for lower-case ASCII letters only, so the first word of each panel name in the
        // table must be spelled that way.
        for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
        names += (names.empty() ? "" : ",") + name;
        char height[32];
        std::snprintf(height, sizeof height, "%gin", spec.height / kInch);
        example += (example.empty() ? "" : ",") + std::string(height);
    }
    const std::string wrongCount = std::string(kCountNames[style.count]) + " panel heights " + names +
                                   " are needed, such as " + example;
    // Copying the style keeps its roles, names and count; only the heights are replaced below.
    Panels panels = style;
    std::string_view rest = text;
    for (int i = 0; i < style.count; ++i) {
        const std::size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        const std::string name(style.items[static_cast<std::size_t>(i)].name);
        if (part.empty()) {
            reading.error = wrongCount;
            return reading;
        }
        const std::optional<double> length = readLength(part);
        if (!length) {
            reading.error = "the " + name + " height '" + std::string(part) +
                            "' needs a number and a unit: in, mm, cm or pt";
            return reading;
        }
        // Both limits are allowed themselves; zero and negative lengths stop here.
        if (*length < kLeastPanel || *length > kMostPanel) {
            reading.error = "the " + name + " height '" + std::string(part) + "' is outside 1mm to 5in";
            return reading;
        }
        panels.items[static_cast<std::size_t>(i)].height = *length;
        const bool last = i == style.count - 1;
        // A comma must follow each part but the last. For jcard, "1in,1in" fails at the second
        // part, which has no comma, and a fourth height fails at the third, which has one.
        if (last != (comma == std::string_view::npos)) {
            reading.error = wrongCount;
            return reading;
        }
        if (!last) rest.remove_prefix(comma + 1);
    }
    // The tolerance allows for rounding in converted heights: "84mm,85mm,85mm" is exactly 10in and
    // must pass.
    if (panels.total() > kMostCardHeight + 1e-9) {
        reading.error = "the panels add up to " + inches(panels.total()) + ", more than the " +
                        inches(kMostCardHeight) + " a card may have";
        return reading;
    }
    reading.panels = panels;
    return reading;
}

}  // namespace document
