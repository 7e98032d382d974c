#pragma once
// The card options both programs take, and what cards a run asks for.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "card/geometry/card_geometry.h"
#include "card/geometry/card_sheet.h"

namespace document {

// The module that draws cards with Pango, the card half of cassfold-render:
// installed beside the programs or in their installed module folder.
constexpr const char* kCardModuleFile = "cassfold-card.so";

// The card options of both programs, each named by its long option.
enum class CardOption { card, panels, sheet, start, link, bleed, cover };

// The code of each card option in either program's getopt table, past the
// codes of its other options.
constexpr int kFirstCardOptionCode = 512;
constexpr int cardOptionCode(CardOption option) { return kFirstCardOptionCode + static_cast<int>(option); }
// The card option whose table code is code; none for any other code.
std::optional<CardOption> cardOptionOf(int code);

// The longest --link or /link address a card takes: far more than any
// mix's address needs, and still a QR code a phone reads off the flap.
constexpr std::size_t kLongestLink = 300;
// The bleed a bare --bleed gives, as print shops ask, and the range --bleed takes.
constexpr const char* kDefaultBleed = "0.125in";
constexpr double kLeastBleed = 1.0;
constexpr double kMostBleed = 0.25 * kPointsPerInch;

// What a card run draws (--card, --panels, --sheet, --start, --link, --bleed, --cover).
struct CardRequest {
    bool wanted = false;          // --card was given
    std::string style = "jcard";  // the style named with --card, whose panels --panels sizes
    CardShape shape{kCardWidth, cardStyles().front().panels};
    SheetStyle sheet = sheetStyles().front();
    int start = 0;                // slots of the first sheet already used
    std::string panelsText;       // --panels as given, empty without it
    bool sheetGiven = false;
    bool startGiven = false;
    std::optional<std::string> link;  // --link: the address every card's QR code gives
    std::string bleedText;            // --bleed as given ("0.125in" for a bare --bleed), empty without it
    std::optional<std::string> cover; // --cover: the picture on every card's cover, over each tape's own
};

// Applies one card option and its value (none for a bare --card) to card,
// or says why the value is wrong, as one line naming the option.
std::expected<void, std::string> readCardOption(CardOption option, const char* value, CardRequest& card);
// Checks the card options given against each other and the sheet, once all
// are read, and sizes the style's panels as --panels says: a card option
// without --card, a --panels value that is not the style's panels, a
// --start past the sheet's slots.
std::expected<void, std::string> checkCardRequest(CardRequest& card);
// The options that ask cassfold-render for this card.
std::vector<std::string> cardArguments(const CardRequest& card);

}  // namespace document
