/*
 * Reads card options one at a time into a request, checks them together, and writes a request back
 * out as arguments. Reading judges each value alone, since the options may come in any order. The
 * joint check must run once after the last option: it sizes the panels against the chosen style,
 * then counts the slots of the chosen sheet to judge --start. Some values are kept both as typed
 * and as converted, the typed form serving the arguments written later.
 */
#include "card/geometry/card_request.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "text/choices.h"

namespace document {

namespace {

// The most slots --start may skip, whatever the sheet: more than any sheet holds.
constexpr long kMostStart = 1000;

// An option left out of this list is not recognised by cardOptionOf, even if the enum has it.
constexpr CardOption kCardOptions[] = {CardOption::card, CardOption::panels, CardOption::sheet, CardOption::start,
                                       CardOption::link, CardOption::bleed, CardOption::cover};

}  // namespace

std::optional<CardOption> cardOptionOf(int code) {
    for (const CardOption option : kCardOptions) {
        if (cardOptionCode(option) == code) return option;
    }
    return std::nullopt;
}

// Only --card and --bleed may come with a null value; the other cases read it without a test. A
// repeated option replaces the earlier value.
std::expected<void, std::string> readCardOption(CardOption option, const char* value, CardRequest& card) {
    switch (option) {
    case CardOption::card:
        card.wanted = true;
        // A bare --card keeps the style already in the request, which is jcard unless an earlier
        // --card named another.
        if (value != nullptr) {
            const std::optional<CardStyle> style = cardStyleNamed(value);
            if (!style) return std::unexpected("option '--card' takes " + cardStyleNames() + ", not '" + value + "'");
            // Name and panels change together, and the name is taken from the table, because
            // checkCardRequest looks it up again without testing for none.
            card.style = std::string(style->name);
            card.shape.panels = style->panels;
        }
        return {};
    case CardOption::panels:
        // Read against the style once every option is in, whichever came first.
        card.panelsText = value;
        return {};
    case CardOption::link: {
        const std::string link(value);
        bool oneLine = !link.empty() && link.size() <= kLongestLink;
        // Refuses blanks, control characters and DEL. The cast lets bytes from 0x80 up pass where
        // char is signed, as they would otherwise compare below a space.
        for (const char c : link) oneLine = oneLine && static_cast<unsigned char>(c) > ' ' && c != '\x7f';
        if (!oneLine) {
            return std::unexpected("option '--link' takes an address of 1 to " + std::to_string(kLongestLink) +
                                   " characters without spaces, such as https://example.org/mix, not '" + link + "'");
        }
        card.link = link;
        return {};
    }
    case CardOption::cover:
        if (*value == '\0') return std::unexpected(std::string("option '--cover' takes a picture's file name"));
        card.cover = std::string(value);
        return {};
    case CardOption::bleed: {
        // The default goes through the same reading as a typed value: "0.125in" becomes 9 points,
        // and bleedText is set in both cases.
        const std::string text = value == nullptr ? kDefaultBleed : value;
        const std::optional<double> bleed = readLength(text);
        // The tolerance keeps a limit written in another unit, such as 0.635cm for 0.25in, from
        // failing on rounding.
        if (!bleed || *bleed < kLeastBleed - 1e-9 || *bleed > kMostBleed + 1e-9) {
            return std::unexpected("option '--bleed' takes a length from 1pt to 0.25in, such as 0.125in or 3mm, not '" +
                                   text + "'");
        }
        card.bleedText = text;
        card.shape.bleed = *bleed;
        return {};
    }
    case CardOption::sheet: {
        const std::optional<SheetStyle> sheet = sheetStyleNamed(value);
        if (!sheet) return std::unexpected("option '--sheet' takes " + sheetStyleNames() + ", not '" + value + "'");
        card.sheetGiven = true;
        card.sheet = *sheet;
        return {};
    }
    case CardOption::start: {
        char* end = nullptr;
        const long start = std::strtol(value, &end, 10);
        // Catches no digits at all, trailing characters and numbers out of range. On overflow
        // strtol returns the largest or smallest long, which the range also refuses, and the upper
        // limit makes the cast to int below lossless.
        if (end == value || *end != '\0' || start < 0 || start > kMostStart) {
            return std::unexpected("option '--start' takes a number of used slots, not '" + std::string(value) + "'");
        }
        // Kept apart from the number so that an explicit --start=0 differs from no --start.
        card.startGiven = true;
        card.start = static_cast<int>(start);
        return {};
    }
    }
    return {};
}

std::expected<void, std::string> checkCardRequest(CardRequest& card) {
    if (!card.wanted) {
        // The first misplaced option found is the one reported, in this fixed order.
        if (!card.panelsText.empty()) return std::unexpected(std::string("option '--panels' is for cards; add --card"));
        if (card.sheetGiven) return std::unexpected(std::string("option '--sheet' is for cards; add --card"));
        if (card.startGiven) return std::unexpected(std::string("option '--start' is for cards; add --card"));
        if (card.link) return std::unexpected(std::string("option '--link' is for cards; add --card"));
        if (!card.bleedText.empty()) return std::unexpected(std::string("option '--bleed' is for cards; add --card"));
        return {};
    }
    if (!card.panelsText.empty()) {
        const PanelsReading panels = readPanels(card.panelsText, cardStyleNamed(card.style)->panels);
        if (!panels.panels) return std::unexpected("option '--panels': " + panels.error);
        // Must come before the sheet is laid out, as the number of slots depends on the final
        // heights.
        card.shape.panels = *panels.panels;
    }
    // Every card --panels allows fits every sheet, so there is at least one slot.
    const int slots = layOutSheet(card.sheet, card.shape).slotsPerPage();
    // Even --start=0 is refused on a sheet of one card.
    if (card.startGiven && slots == 1) {
        std::vector<std::string> several;
        for (const SheetStyle& sheet : sheetStyles()) {
            // Offers only sheets that hold several cards of this very size and bleed.
            if (layOutSheet(sheet, card.shape).slotsPerPage() > 1) several.push_back("--sheet=" + std::string(sheet.name));
        }
        return std::unexpected("option '--start' is for sheets of several cards, and a " + std::string(card.sheet.name) +
                          " sheet holds one; use " + alternatives(several));
    }
    // With 4 slots, 0 to 3 pass; 4 would leave no place on the first sheet. Without --start the
    // value is 0, which passes.
    if (card.start >= slots) {
        return std::unexpected("option '--start' takes 0 to " + std::to_string(slots - 1) + " on a " +
                          std::string(card.sheet.name) + " sheet, not " + std::to_string(card.start));
    }
    return {};
}

// Style and sheet are written even when they are defaults, so a bare --card gives "--card=jcard"
// and "--sheet=card". Panels and bleed go out as typed, not from points, so reading them again
// gives the same lengths.
std::vector<std::string> cardArguments(const CardRequest& card) {
    std::vector<std::string> arguments;
    arguments.push_back("--card=" + card.style);
    if (!card.panelsText.empty()) arguments.push_back("--panels=" + card.panelsText);
    arguments.push_back("--sheet=" + std::string(card.sheet.name));
    if (card.startGiven) arguments.push_back("--start=" + std::to_string(card.start));
    if (card.link) arguments.push_back("--link=" + *card.link);
    if (!card.bleedText.empty()) arguments.push_back("--bleed=" + card.bleedText);
    if (card.cover) arguments.push_back("--cover=" + *card.cover);
    return arguments;
}

}  // namespace document
