/*
 * Turns tape text into finished card sheets in two steps: each tape is first laid out on its card,
 * and only when all of them fit are the collected cards drawn into out. One typesetter serves
 * every layout and one CardSheets carries the results to the drawing, so pages and missing glyphs
 * are counted over the whole run.
 */
#include "app/render/card_run.h"

#include <ostream>
#include <string>

#include "app/render/render_run.h"
#include "document/tape_text.h"
#include "draw/card_drawing.h"
#include "draw/font_choice.h"

namespace {

// The list joined by ", ".
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

}  // namespace

int runCardRender(const RenderOptions& options, document::OutputFormat format, std::string_view input, Sink& out,
                  std::ostream& err) {
    const document::TapeTextReading reading = document::readTapeText(input);
    if (!reading.error.empty()) return kRenderReporter.fail(err, options.input + ": " + reading.error, kRenderFailure);
    if (reading.tapes.empty()) return kRenderReporter.fail(err, options.input + ": no tape to draw", kRenderFailure);

    // Whether --font was given decides, not the value of options.font, because cards have their
    // own default.
    const draw::FontChoice font = draw::chooseFont(options.fontGiven ? options.font : kDefaultCardFont,
                                                   kDefaultCardFont);
    if (!font.warning.empty()) kRenderReporter.warn(err, font.warning);
    const draw::CardTypesetter type(font.family);

    draw::CardSheets sheets;
    sheets.sheet = document::layOutSheet(options.card.sheet, options.card.shape);
    sheets.skipped = options.card.start;
    bool failed = false;
    int missing = 0;
    for (const document::Tape& tape : reading.tapes) {
        draw::CardFit fit = draw::layOutCard(tape, options.card.shape, type);
        if (!fit.layout) {
            // Every tape is tried, so one run names all that do not fit.
            kRenderReporter.report(err, tape.name + ": " + fit.error);
            failed = true;
            continue;
        }
        if (!fit.layout->shrunk.empty()) kRenderReporter.report(err, tape.name + ": shrunk to fit: " + joined(fit.layout->shrunk));
        if (fit.layout->spineShortened) kRenderReporter.warn(err, tape.name + ": the spine's text is cut short to fit");
        // Summed over all cards for a single warning: a tape with 2 and one with 1 give "3
        // characters have".
        missing += fit.layout->missingGlyphs;
        // The layout is moved out, so nothing may read it through fit after this.
        sheets.cards.push_back(std::move(*fit.layout));
    }
    // The reasons have been reported in the loop, and out has not been touched yet.
    if (failed) return kRenderFailure;
    if (missing > 0) {
        kRenderReporter.warn(err, std::to_string(missing) + (missing == 1 ? " character has" : " characters have") +
                      " no glyph in any installed font, drawn as a box");
    }
    const int pages = sheets.pageCount();
    // Only a warning: the first page is still drawn and the run can succeed.
    if (format != document::OutputFormat::pdf && pages > 1) {
        kRenderReporter.warn(err, "the cards take " + std::to_string(pages) + " pages; " + document::formatName(format) +
                      " holds the first (a PDF holds them all)");
    }
    const Expected<void> drawn = draw::drawCardSheets(sheets, format, options.dpi, out);
    if (!drawn) return kRenderReporter.fail(err, drawn.error() + " (" + options.output + ")", kRenderFailure);
    // Output can still fail while it is being completed, so success is returned only after this.
    if (!out.finish()) return kRenderReporter.fail(err, out.error(), kRenderFailure);
    return kRenderSuccess;
}
