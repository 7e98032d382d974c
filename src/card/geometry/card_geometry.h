#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace document {

// Points in one inch and in one millimetre; every length here is in points.
constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerMillimetre = kPointsPerInch / 25.4;

// Width of every card and of every fold line on it.
constexpr double kCardWidth = 4.0 * kPointsPerInch;
// The shortest and the longest panel --panels takes, and the most all three may add up to.
constexpr double kLeastPanel = 1.0 * kPointsPerMillimetre;
constexpr double kMostPanel = 5.0 * kPointsPerInch;
constexpr double kMostCardHeight = 8.0 * kPointsPerInch;

// The panels of a card from top to bottom, as folded: the front faces out
// of the case, the spine shows on the shelf, the back flap lies behind.
enum class Panel { front, spine, back };
constexpr int kPanelCount = 3;

// The heights of the three panels, front first.
struct PanelHeights {
    double front = 0;
    double spine = 0;
    double back = 0;

    // The card's height: the three panels together.
    double total() const { return front + spine + back; }
};

// One entry of the card styles table: the --card name and its panels.
struct CardStyle {
    std::string_view name;
    PanelHeights panels;
    std::string_view description;  // for --help and the man page
};

// Every card style, the default first.
std::span<const CardStyle> cardStyles();
// The style named name (exactly as the table spells it), or none.
std::optional<CardStyle> cardStyleNamed(std::string_view name);
// The style names as messages list them: "jcard or short".
std::string cardStyleNames();

// A card's outline and fold lines, with its top-left corner at (0, 0).
struct CardShape {
    double width = kCardWidth;
    PanelHeights panels;

    double height() const { return panels.total(); }
    // The top edge of panel.
    double panelTop(Panel panel) const;
    // The height of panel.
    double panelHeight(Panel panel) const;
    // The two fold lines' distances from the top edge: front/spine, spine/back.
    std::array<double, 2> folds() const;
};

// What reading a --panels value gave: heights, or why the value is wrong.
struct PanelsReading {
    std::optional<PanelHeights> heights;
    std::string error;  // one line naming the bad part; empty when heights is set
};

// Reads "FRONT,SPINE,BACK", each a number with a unit (in, mm, cm or pt),
// such as "2.5in,0.4in,0.6in" or "65mm,12.7mm,25mm". Fewer or more than
// three parts, a missing or unknown unit, a panel outside 1 mm to 5 in and
// a card taller than 8 in are refused.
PanelsReading readPanels(std::string_view text);

// Reads one length with its unit ("0.5in", "12.7mm", "1.2cm", "36pt") in
// points; none for a missing or unknown unit or a malformed number.
std::optional<double> readLength(std::string_view text);

}  // namespace document
