// Fuzz target: reads the input as tape text and lays out a J-card for each
// tape (the first few) with real fonts, and checks what any layout must
// give: a refusal says why; a card draws every text inside its panel, the
// margins kept (nothing over a fold or off the card), and shows every track.
// scripts/fuzz bounds the time of each input, so a slow layout is a finding.

#include <algorithm>
#include <cstdio>
#include <limits>
#include <cstdlib>
#include <string>

#include <glib.h>
#include <pango/pango.h>

#include "card/card_layout.h"
#include "tape/tape_text.h"

namespace {

constexpr std::size_t kMostTapes = 3;
// Ink may reach a little into a margin (an accent above a capital, a
// descender): the margins are for the text's lines, not every stroke.
constexpr double kInkSlack = 2.0;

void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "card layout broke a rule: %s\n", what);
    std::abort();
}

// Where the ink of layout's lines starts, in Pango units. A line that
// starts with a combining mark (one that followed a space, where a line may
// break) has no base to sit on: the font draws the mark back over where a
// base would stand, left of the line. That stroke is measured from the
// line's start; every other line by its ink.
int inkLeft(PangoLayout* layout) {
    const char* const whole = pango_layout_get_text(layout);
    int left = std::numeric_limits<int>::max();
    PangoLayoutIter* const line = pango_layout_get_iter(layout);
    do {
        PangoRectangle ink, logical;
        pango_layout_iter_get_line_extents(line, &ink, &logical);
        if (ink.width <= 0 || ink.height <= 0) continue;
        const PangoLayoutLine* const shown = pango_layout_iter_get_line_readonly(line);
        const char* const start = whole + shown->start_index;
        const bool markFirst = shown->length > 0 && g_unichar_ismark(g_utf8_get_char(start));
        left = std::min(left, markFirst ? std::max(ink.x, logical.x) : ink.x);
    } while (pango_layout_iter_next_line(line));
    pango_layout_iter_free(line);
    return left;
}

// Whether what text draws (its ink: a run of spaces may hang past its
// column, drawing nothing) lies inside one panel of card, clear of its margins.
bool insideAPanel(const card::PlacedText& text, const document::CardShape& card) {
    PangoRectangle ink;
    pango_layout_get_extents(text.box.layout.get(), &ink, nullptr);
    if (ink.width <= 0 || ink.height <= 0) return true;  // nothing drawn
    const double scale = text.box.scale / PANGO_SCALE;
    const double left = text.x + inkLeft(text.box.layout.get()) * scale;
    const double right = text.x + (ink.x + ink.width) * scale;
    const double top = text.y + ink.y * scale;
    const double bottom = top + ink.height * scale;
    const double trim = card::kTrimMargin - kInkSlack;
    const double fold = card::kFoldMargin - kInkSlack;
    if (left < trim || right > card.width - trim) return false;
    for (int panel = 0; panel < card.panelCount(); ++panel) {
        const double panelTop = card.panelTop(panel);
        const double panelBottom = panelTop + card.panelHeight(panel);
        const double above = panelTop <= 0 ? trim : fold;
        const double below = panelBottom >= card.height() ? trim : fold;
        if (top >= panelTop + above && bottom <= panelBottom - below) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One typesetter for the whole run, as a drawing program has: fonts are found once.
    static card::CardTypesetter* const type = [] {
        auto* made = new card::CardTypesetter("DejaVu Sans");
        made->chooseFamily("DejaVu Sans", "DejaVu Sans");
        return made;
    }();
    const document::CardShape jcard{document::kCardWidth, document::cardStyleNamed("jcard")->panels};
    const document::TapeTextReading reading =
        document::readTapeText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (std::size_t i = 0; i < reading.tapes.size() && i < kMostTapes; ++i) {
        const document::Tape& tape = reading.tapes[i];
        const card::CardFit fit = card::layOutCard(tape, jcard, *type);
        if (!fit.layout) {
            expect(!fit.error.empty(), "a refusal without a reason");
            continue;
        }
        std::string shown;
        for (const card::PlacedText& text : fit.layout->texts) {
            expect(insideAPanel(text, jcard), "a text outside its panel");
            shown += pango_layout_get_text(text.box.layout.get());
            shown += '\n';
        }
        for (const document::TapeSide& side : tape.sides) {
            for (const document::TapeTrack& track : side.tracks) {
                // Bytes that are not UTF-8 are drawn as the typesetter mends them.
                if (!g_utf8_validate(track.text.data(), static_cast<gssize>(track.text.size()), nullptr)) continue;
                expect(shown.find(track.text) != std::string::npos, "a track that is not on the card");
            }
        }
    }
    return 0;
}
