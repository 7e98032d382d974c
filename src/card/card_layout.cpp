#include "card/card_layout.h"

#include <algorithm>
#include <expected>
#include <optional>
#include <utility>

#include "card/front_layout.h"
#include "card/heading_fit.h"
#include "card/track_list.h"

namespace card {

namespace {

constexpr const char* kSpineSeparator = " \u00B7 ";
// A QR code's modules are no smaller than this, so that a phone reads it
// off the card; on a card without a flap the code takes a square this big.
constexpr double kLeastQrModule = 0.4 * document::kPointsPerMillimetre;
constexpr double kQrSideWithoutFlap = 0.75 * document::kPointsPerInch;
constexpr double kQrGap = 6.0;  // between the code and the text beside or above it

// tape's link as a QR code in a square of side points at (x, y); why not
// when the link needs smaller modules than a phone reads.
std::string placeQr(const document::Tape& tape, double side, double x, double y, const std::string& where,
                    CardLayout& layout) {
    std::expected<QrCode, std::string> code = encodeQr(*tape.link);
    if (!code) return code.error();
    const double module = side / (code->size + 2 * kQrQuietModules);
    if (module < kLeastQrModule) {
        return "the link is too long for a QR code on the " + where + " (" + std::to_string(tape.link->size()) +
               " characters)";
    }
    layout.qr = PlacedQr{std::move(*code), x, y, module};
    return {};
}
// The spine takes at most two lines.
constexpr int kMostSpineLines = 2;

// The spine's one line: the group and the tape's title, which is side A's
// (side B's when A has none), as a shelf of tapes is read.
std::string spineText(const document::Tape& tape) {
    std::string text = tape.group.value_or("");
    const std::string& title = tape.sides[0].title.empty() ? tape.sides[1].title : tape.sides[0].title;
    if (!title.empty()) text = text.empty() ? title : text + kSpineSeparator + title;
    return text;
}

// Adds what a part of the card laid out to layout.
void take(const Front& part, CardLayout& layout) {
    layout.texts.insert(layout.texts.end(), part.texts.begin(), part.texts.end());
    layout.shrunk.insert(layout.shrunk.end(), part.shrunk.begin(), part.shrunk.end());
}

// Lays out the cover and the track lists into layout: on the cover itself
// when the card has no lists panel, else the headline on the cover and the
// lists through the lists panels. Why they do not fit, otherwise.
std::string addCoverAndLists(const document::Tape& tape, const document::CardShape& card, const TypesetMemo& type,
                             CardLayout& layout) {
    const std::optional<int> cover = card.firstPanelOf(document::PanelRole::cover);
    std::vector<ListsPanel> panels;
    for (const int panel : card.panelsOf(document::PanelRole::lists)) {
        panels.push_back({inside(card, panel), card.panel(panel).name});
    }
    // A card without a flap keeps its link's QR code at the foot of the last lists panel.
    if (tape.link && !panels.empty() && !card.firstPanelOf(document::PanelRole::flap)) {
        Area& last = panels.back().area;
        const double side = std::min(kQrSideWithoutFlap, last.height / 2);
        const std::string why =
            placeQr(tape, side, last.right() - side, last.bottom() - side, std::string(panels.back().name), layout);
        if (!why.empty()) return why;
        last.height -= side + kQrGap;
    }
    const bool listsOnCover = panels.empty();
    if (cover && listsOnCover) panels.push_back({inside(card, *cover), card.panel(*cover).name});
    if (cover && !listsOnCover) {
        const Front headline = layOutCover(tape, inside(card, *cover), type);
        if (!headline.error.empty()) return headline.error;
        take(headline, layout);
    }
    const Front lists = layOutLists(tape, panels, listsOnCover, type);
    if (!lists.error.empty()) {
        // Only lists measured against their panels can fit another style's.
        layout.listsOver = !lists.over.empty();
        return lists.error;
    }
    take(lists, layout);
    if (lists.panelsUsed > 1) layout.runsOnTo = panels[static_cast<std::size_t>(lists.panelsUsed) - 1].name;
    return {};
}

// The spine's text on two lines: the group over the title when it has
// both, as a shelf reads best; none otherwise.
std::optional<std::string> spineLines(const document::Tape& tape) {
    const std::string& title = tape.sides[0].title.empty() ? tape.sides[1].title : tape.sides[0].title;
    if (!tape.group || tape.group->empty() || title.empty()) return std::nullopt;
    return *tape.group + "\n" + title;
}

// Lays out the spine's text, centred, at the largest size down to the
// least at which it fits on one line or on two (the group over the title,
// or wrapped); one line is kept while it shrinks no further than a
// heading's one-line share. Only when nothing fits is one line cut short.
std::string layOutSpine(const document::Tape& tape, const document::CardShape& card, const TypesetMemo& type,
                        CardLayout& layout) {
    const std::string text = spineText(tape);
    const std::optional<int> panel = card.firstPanelOf(document::PanelRole::spine);
    if (text.empty() || !panel) return {};
    const Area spine = inside(card, *panel);
    const std::optional<std::string> lines = spineLines(tape);
    auto fits = [&](const TextBox& box) {
        return box.lines <= kMostSpineLines && box.height <= spine.height + 1e-6 && box.width <= spine.width + 1e-6;
    };
    // The largest fitting one-line and two-line settings.
    std::optional<std::pair<TextBox, double>> oneLine, twoLines;
    for (double size = kSpineSize; size >= kLeastTitleSize - 1e-9 && !oneLine; size -= kTitleSizeStep) {
        const TextBox box = type.set(text, {size, true});
        if (box.lines == 1 && fits(box)) oneLine = {box, size};
    }
    for (double size = kSpineSize; size >= kLeastTitleSize - 1e-9 && !twoLines; size -= kTitleSizeStep) {
        TextStyle wrapped{size, true, spine.width};
        wrapped.centred = true;
        for (const std::string& form : {lines.value_or(text), text}) {
            const TextBox box = type.set(form, wrapped);
            if (box.lines == kMostSpineLines && fits(box)) {
                twoLines = {box, size};
                break;
            }
        }
    }
    auto place = [&](const TextBox& box, double size, double left) {
        if (size < kSpineSize) layout.shrunk.push_back("spine " + pointSize(size));
        layout.texts.push_back({box, left, spine.top + (spine.height - box.height) / 2});
    };
    const bool oneLineKept = oneLine && oneLine->second >= kSpineSize * kLeastOneLineShare - 1e-9;
    if (oneLine && (oneLineKept || !twoLines || oneLine->second >= twoLines->second)) {
        place(oneLine->first, oneLine->second, spine.left + (spine.width - oneLine->first.width) / 2);
        return {};
    }
    if (twoLines) {
        place(twoLines->first, twoLines->second, spine.left);
        return {};
    }
    TextStyle shortened{kLeastTitleSize, true, spine.width, 0, true};
    const TextBox box = type.set(text, shortened);
    if (box.height > spine.height) {
        return "the spine is too narrow for its text even in " + pointSize(kLeastTitleSize) + " type";
    }
    layout.spineShortened = box.shortened;
    place(box, kLeastTitleSize, spine.left + (spine.width - box.width) / 2);
    return {};
}

// Lays out the back flap: each side's title over its total, in two columns.
std::string layOutBack(const document::Tape& tape, const document::CardShape& card, const TypesetMemo& type,
                       CardLayout& layout) {
    const std::optional<int> panel = card.firstPanelOf(document::PanelRole::flap);
    if (!panel) return {};
    const std::string name(card.panel(*panel).name);
    Area back = inside(card, *panel);
    // The link's QR code fills the height of the flap at its right; the titles keep the rest.
    if (tape.link) {
        const double side = back.height;
        const std::string why = placeQr(tape, side, back.right() - side, back.top, name == "flap" ? name : name + " flap",
                                        layout);
        if (!why.empty()) return why;
        back.width -= side + kQrGap;
    }
    const double columnWidth = (back.width - kColumnGap) / 2;
    for (double size = kBackSize; size >= kLeastTitleSize; size -= kTitleSizeStep) {
        std::vector<PlacedText> texts;
        bool fits = true;
        for (int side = 0; side < kSides && fits; ++side) {
            const double left = back.left + side * (columnWidth + kColumnGap);
            double y = back.top;
            const document::TapeSide& shown = tape.sides[side];
            if (!shown.title.empty()) {
                TextBox title = type.set(shown.title, {size, false, columnWidth});
                texts.push_back({title, left, y});
                y += title.height;
            }
            const CardTotal total = totalOf(shown);
            if (total.shown) {
                TextBox line = type.set(total.label + " " + total.time, {size, true, columnWidth});
                texts.push_back({line, left, y});
                y += line.height;
            }
            fits = y <= back.bottom() + 1e-6;
        }
        if (!fits) continue;
        if (size < kBackSize && !texts.empty()) layout.shrunk.push_back(name + " " + pointSize(size));
        layout.texts.insert(layout.texts.end(), texts.begin(), texts.end());
        return {};
    }
    return "the side titles do not fit the " + (name == "flap" ? name : name + " flap") + " even in " +
           pointSize(kLeastTitleSize) + " type";
}

// Lays tape out on card, or says why it does not fit.
CardFit layOut(const document::Tape& tape, const document::CardShape& card, const TypesetMemo& type) {
    CardFit fit;
    CardLayout layout;
    for (auto part : {addCoverAndLists, layOutSpine, layOutBack}) {
        fit.error = part(tape, card, type, layout);
        if (!fit.error.empty()) {
            fit.listsOver = layout.listsOver;
            return fit;
        }
    }
    for (const PlacedText& text : layout.texts) layout.missingGlyphs += missingGlyphs(text.box);
    fit.layout = std::move(layout);
    return fit;
}

// Whether a and b are the same panels.
bool samePanels(const document::Panels& a, const document::Panels& b) {
    if (a.count != b.count) return false;
    for (int i = 0; i < a.count; ++i) {
        const auto& x = a.items[static_cast<std::size_t>(i)];
        const auto& y = b.items[static_cast<std::size_t>(i)];
        if (x.role != y.role || x.height < y.height - 1e-6 || x.height > y.height + 1e-6) return false;
    }
    return true;
}

}  // namespace

CardFit layOutCard(const document::Tape& tape, const document::CardShape& card, const CardTypesetter& setter) {
    // Fitting sets the same text at many sizes; each layout is made once per card.
    const TypesetMemo type(setter);
    CardFit fit = layOut(tape, card, type);
    if (!fit.listsOver) return fit;
    // The first style of the table whose panels take the lists is named.
    for (const document::CardStyle& style : document::cardStyles()) {
        if (samePanels(style.panels, card.panels)) continue;
        if (layOut(tape, {card.width, style.panels}, type).layout) {
            fit.error += "; --card=" + std::string(style.name) + " fits it";
            return fit;
        }
    }
    fit.error += "; no card style takes it";
    return fit;
}

}  // namespace card
