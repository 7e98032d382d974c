#pragma once
// The card styles as one table: each card's panels and fold lines, in points.

// The card styles and the panels of a card: their heights, roles and folds.

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace document {

// Points in one inch and in one millimetre; every length here is in points.
constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerMillimetre = kPointsPerInch / 25.4;

// Width of every card and of every fold line on it.
constexpr double kCardWidth = 4.0 * kPointsPerInch;
// The shortest and the longest panel --panels takes, and the most all may add up to.
constexpr double kLeastPanel = 1.0 * kPointsPerMillimetre;
constexpr double kMostPanel = 5.0 * kPointsPerInch;
constexpr double kMostCardHeight = 10.0 * kPointsPerInch;
// The most panels a card style has.
constexpr int kMostPanels = 5;

// What a panel holds. The cover faces out of the case with the headline
// (and the track lists, when the style has no lists panel); the spine shows
// on the shelf; a lists panel holds the track lists, which run on from one
// lists panel to the next; the flap lies behind with the titles and totals.
enum class PanelRole { cover, spine, lists, flap };

// One panel of a style: its role, its name in messages, its height.
struct PanelSpec {
    PanelRole role = PanelRole::cover;
    std::string_view name;
    double height = 0;
};

// A card's panels from top to bottom as the sheet is printed.
struct Panels {
    std::array<PanelSpec, kMostPanels> items{};
    int count = 0;

    constexpr Panels() = default;
    constexpr Panels(std::initializer_list<PanelSpec> specs) {
        for (const PanelSpec& spec : specs) items[static_cast<std::size_t>(count++)] = spec;
    }
    std::span<const PanelSpec> list() const { return {items.data(), static_cast<std::size_t>(count)}; }
    // The card's height: the panels together.
    double total() const;
};

// One entry of the card styles table: the --card name and its panels.
struct CardStyle {
    std::string_view name;
    Panels panels;
    std::string_view description;  // for --help and the man page
};

// Every card style, the default first.
std::span<const CardStyle> cardStyles();
// The style named name (exactly as the table spells it), or none.
std::optional<CardStyle> cardStyleNamed(std::string_view name);
// The style names as messages list them: "jcard or short".
std::string cardStyleNames();

// A card's outline and fold lines, with its top-left corner at (0, 0).
// Panels are counted from the top, from 0.
struct CardShape {
    double width = kCardWidth;
    Panels panels;
    double bleed = 0;  // how far backgrounds and art run past the trim; marks stand beyond it

    double height() const { return panels.total(); }
    int panelCount() const { return panels.count; }
    const PanelSpec& panel(int index) const { return panels.items[static_cast<std::size_t>(index)]; }
    // The top edge of panel index.
    double panelTop(int index) const;
    // The height of panel index.
    double panelHeight(int index) const { return panel(index).height; }
    // The panels with role, from the top.
    std::vector<int> panelsOf(PanelRole role) const;
    // The first panel with role, or none.
    std::optional<int> firstPanelOf(PanelRole role) const;
    // The fold lines' distances from the top edge, one between each two panels.
    std::vector<double> folds() const;
};

// What reading a --panels value gave: the style's panels with the heights
// given, or why the value is wrong.
struct PanelsReading {
    std::optional<Panels> panels;
    std::string error;  // one line naming the bad part; empty when panels is set
};

// Reads as many heights as style has panels, top first, separated by
// commas, each a number with a unit (in, mm, cm or pt), such as
// "2.5in,0.4in,0.6in" or "65mm,12.7mm,25mm" for a 3-panel style. Another
// count, a missing or unknown unit, a panel outside 1 mm to 5 in and a card
// taller than 10 in are refused.
PanelsReading readPanels(std::string_view text, const Panels& style);

// Reads one length with its unit ("0.5in", "12.7mm", "1.2cm", "36pt") in
// points; none for a missing or unknown unit or a malformed number.
std::optional<double> readLength(std::string_view text);

}  // namespace document
