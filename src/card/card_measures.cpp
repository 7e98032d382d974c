/*
 * Works out the area of a panel that text may use, and writes sizes and lengths for messages.
 */
#include "card/card_measures.h"

#include <cstdio>

namespace card {

Area inside(const document::CardShape& card, document::Panel panel) {
    return {kInnerMargin, card.panelTop(panel) + kInnerMargin, card.width - 2 * kInnerMargin,
            card.panelHeight(panel) - 2 * kInnerMargin};
}

std::string pointSize(double size) {
    char text[32];
    // %g drops trailing zeros: 6.5 gives "6.5pt", 8.0 gives "8pt".
    std::snprintf(text, sizeof text, "%gpt", size);
    return text;
}

std::string inches(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fin", points / document::kPointsPerInch);
    return text;
}

}  // namespace card
