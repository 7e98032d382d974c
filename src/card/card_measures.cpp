/*
 * Works out the part of a panel that text may use and writes sizes and lengths for messages.
 */
#include "card/card_measures.h"

#include <cstdio>

namespace card {

Area inside(const document::CardShape& card, int panel) {
    const double top = card.panelTop(panel);
    const double bottom = top + card.panelHeight(panel);
    // An edge at or beyond the card's own edge takes the wider trim margin; one inside the card is
    // a fold.
    const double topMargin = top <= 0 ? kTrimMargin : kFoldMargin;
    const double bottomMargin = bottom >= card.height() ? kTrimMargin : kFoldMargin;
    return {kTrimMargin, top + topMargin, card.width - 2 * kTrimMargin, bottom - bottomMargin - (top + topMargin)};
}

std::string pointSize(double size) {
    char text[32];
    std::snprintf(text, sizeof text, "%gpt", size);
    return text;
}

std::string inches(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fin", points / document::kPointsPerInch);
    return text;
}

}  // namespace card
