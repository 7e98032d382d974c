#include "card/geometry/card_geometry.h"

#include <cstdlib>
#include <cmath>
#include <cstdio>

#include "text/choices.h"

namespace document {

namespace {

constexpr double kInch = kPointsPerInch;

// The standard J-card first: it is what --card without a style means.
constexpr CardStyle kStyles[] = {
    {"jcard", {2.5625 * kInch, 0.5 * kInch, 1.0 * kInch}, "front 2 9/16 in, spine 1/2 in, back flap 1 in"},
    {"short", {2.5625 * kInch, 0.5 * kInch, 0.6 * kInch}, "front 2 9/16 in, spine 1/2 in, back flap 0.6 in"},
};

// The units a length is written in, and their size in points.
struct Unit {
    std::string_view suffix;
    double points;
};
constexpr Unit kUnits[] = {
    {"in", kInch},
    {"mm", kPointsPerMillimetre},
    {"cm", 10.0 * kPointsPerMillimetre},
    {"pt", 1.0},
};

constexpr std::string_view kPanelNames[kPanelCount] = {"front", "spine", "back"};

// A length in points as the message shows it, in inches.
std::string inches(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3gin", points / kInch);
    return text;
}

}  // namespace

std::span<const CardStyle> cardStyles() { return kStyles; }

std::optional<CardStyle> cardStyleNamed(std::string_view name) { return named(kStyles, name); }

std::string cardStyleNames() { return choiceNames(kStyles); }

double CardShape::panelTop(Panel panel) const {
    switch (panel) {
    case Panel::front: return 0;
    case Panel::spine: return panels.front;
    case Panel::back: return panels.front + panels.spine;
    }
    return 0;
}

double CardShape::panelHeight(Panel panel) const {
    switch (panel) {
    case Panel::front: return panels.front;
    case Panel::spine: return panels.spine;
    case Panel::back: return panels.back;
    }
    return 0;
}

std::array<double, 2> CardShape::folds() const { return {panels.front, panels.front + panels.spine}; }

std::optional<double> readLength(std::string_view text) {
    for (const Unit& unit : kUnits) {
        if (!text.ends_with(unit.suffix)) continue;
        const std::string_view number = text.substr(0, text.size() - unit.suffix.size());
        // strtod, not from_chars: the latter would bring the maths library into cassfold.
        const std::string digits(number);
        char* end = nullptr;
        const double value = std::strtod(digits.c_str(), &end);
        const bool whole = !digits.empty() && end == digits.c_str() + digits.size() &&
                           (digits[0] == '-' || digits[0] == '.' || (digits[0] >= '0' && digits[0] <= '9'));
        if (!whole || !std::isfinite(value)) return std::nullopt;
        return value * unit.points;
    }
    return std::nullopt;
}

PanelsReading readPanels(std::string_view text) {
    PanelsReading reading;
    double heights[kPanelCount] = {};
    std::string_view rest = text;
    for (int i = 0; i < kPanelCount; ++i) {
        const std::size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        const std::string name(kPanelNames[i]);
        if (part.empty()) {
            reading.error = "three panel heights FRONT,SPINE,BACK are needed, such as 2.5625in,0.5in,1in";
            return reading;
        }
        const std::optional<double> length = readLength(part);
        if (!length) {
            reading.error = "the " + name + " height '" + std::string(part) +
                            "' needs a number and a unit: in, mm, cm or pt";
            return reading;
        }
        if (*length < kLeastPanel || *length > kMostPanel) {
            reading.error = "the " + name + " height '" + std::string(part) + "' is outside 1mm to 5in";
            return reading;
        }
        heights[i] = *length;
        const bool last = i == kPanelCount - 1;
        if (last != (comma == std::string_view::npos)) {
            reading.error = "three panel heights FRONT,SPINE,BACK are needed, such as 2.5625in,0.5in,1in";
            return reading;
        }
        if (!last) rest.remove_prefix(comma + 1);
    }
    const PanelHeights panels{heights[0], heights[1], heights[2]};
    if (panels.total() > kMostCardHeight) {
        reading.error = "the panels add up to " + inches(panels.total()) + ", more than the 8in a card may have";
        return reading;
    }
    reading.heights = panels;
    return reading;
}

}  // namespace document
