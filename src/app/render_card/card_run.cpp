#include "app/render_card/card_run.h"

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/input_pieces.h"
#include "app/render/render_program.h"
#include "app/render/render_status.h"
#include "card/card_drawing.h"
#include "card/cover_picture.h"
#include "output/output_format.h"
#include "platform/files.h"
#include "tape/tape_text.h"

namespace {

// The list joined by ", ".
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

// Under this resolution at its placed size a cover prints visibly blurred.
constexpr double kLeastCoverResolution = 200.0;

// The cover pictures of a run, each file read once however many cards show it.
class Covers {
public:
    // The picture in file, read now or before; why not, as one line.
    std::expected<const card::CoverPicture*, std::string> get(const std::string& file) {
        auto found = pictures_.find(file);
        if (found == pictures_.end()) found = pictures_.emplace(file, card::CoverPicture::read(file)).first;
        if (!found->second) return std::unexpected(found->second.error());
        return &*found->second;
    }

private:
    std::map<std::string, std::expected<card::CoverPicture, std::string>> pictures_;
};

// The resolution, as a whole number of pixels per inch.
std::string resolutionText(double ppi) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", ppi);
    return text;
}

// Draws the tapes of the tape text input, named label, in format into sink
// with type and finishes it.
int drawTapes(const RenderOptions& options, document::OutputFormat format, const std::string& label,
              std::string_view input, card::CardTypesetter& type, Sink& sink, std::ostream& err) {
    const document::TapeTextReading reading = document::readTapeText(input);
    if (!reading.error.empty()) return kRenderReporter.fail(err, label + ": " + reading.error, kExitFailure);
    if (reading.tapes.empty()) return kRenderReporter.fail(err, label + ": no tape to draw", kExitFailure);

    // Each card is drawn as soon as it is laid out and then let go, so a
    // long batch holds one card at a time, not all of them.
    const document::SheetLayout sheet = document::layOutSheet(options.card.sheet, options.card.shape);
    card::CardSheetDrawer drawer(sheet, options.card.start, format, options.dpi, sink, chosenCorrection(options, err));
    // The first use of the fonts, which waits for fontconfig's set-up.
    const draw::FontChoice font = type.chooseFamily(options.fontGiven ? options.font : kDefaultCardFont,
                                                    kDefaultCardFont);
    // Every character a box is no card: the run stops rather than draw one.
    if (font.family.empty()) return kRenderReporter.fail(err, font.warning, kExitFailure);
    if (!font.warning.empty()) kRenderReporter.warn(err, font.warning);
    bool failed = false;
    int missing = 0;
    Covers covers;
    const std::optional<int> coverPanel = options.card.shape.firstPanelOf(document::PanelRole::cover);
    for (document::Tape tape : reading.tapes) {
        // The command line's link and cover stand for every tape's own.
        if (options.card.link) tape.link = options.card.link;
        if (options.card.cover) tape.cover = options.card.cover;
        const card::CoverPicture* cover = nullptr;
        if (tape.cover && coverPanel) {
            const std::expected<const card::CoverPicture*, std::string> picture = covers.get(*tape.cover);
            if (!picture) {
                kRenderReporter.report(err, tape.name + ": " + picture.error());
                failed = true;
                continue;
            }
            cover = *picture;
            const double ppi = card::placedResolution(*cover, options.card.shape.width,
                                                      options.card.shape.panelHeight(*coverPanel));
            if (ppi < kLeastCoverResolution) {
                kRenderReporter.warn(err, tape.name + ": the cover is " + resolutionText(ppi) + " ppi on the card, under " +
                                              resolutionText(kLeastCoverResolution) + " ppi: it prints blurred");
            }
        }
        const card::CardFit fit = card::layOutCard(tape, options.card.shape, type);
        if (!fit.layout) {
            // Every tape is tried, so one run names all that do not fit;
            // the document is never finished, so nothing is written.
            kRenderReporter.report(err, tape.name + ": " + fit.error);
            failed = true;
            continue;
        }
        if (!fit.layout->shrunk.empty()) kRenderReporter.report(err, tape.name + ": shrunk to fit: " + joined(fit.layout->shrunk));
        if (!fit.layout->runsOnTo.empty()) {
            kRenderReporter.report(err, tape.name + ": the track lists run on to the " + fit.layout->runsOnTo);
        }
        if (fit.layout->spineShortened) kRenderReporter.warn(err, tape.name + ": the spine's text is cut short to fit");
        missing += fit.layout->missingGlyphs;
        if (!failed) drawer.draw(*fit.layout, cover);
    }
    if (failed) return kExitFailure;
    if (missing > 0) {
        kRenderReporter.warn(err, std::to_string(missing) + (missing == 1 ? " character has" : " characters have") +
                      " no glyph in any installed font, drawn as a box");
    }
    const int pages = document::pagesNeeded(static_cast<int>(reading.tapes.size()), options.card.start,
                                            sheet.slotsPerPage());
    if (format != document::OutputFormat::pdf && pages > 1) {
        kRenderReporter.warn(err, "the cards take " + std::to_string(pages) + " pages; " + document::formatName(format) +
                      " holds the first (a PDF holds them all)");
    }
    const std::expected<void, std::string> drawn = drawer.finish();
    if (!drawn) return kRenderReporter.fail(err, drawn.error() + " (" + options.output + ")", kExitFailure);
    if (!sink.finish()) return kRenderReporter.fail(err, sink.error(), kExitFailure);
    return kExitSuccess;
}

}  // namespace

int runCardRender(const RenderOptions& options, ByteSource& input, Sink& sink, std::ostream& err) {
    // Pango reads fontconfig's set-up in a thread of its own from the moment
    // the typesetter is made, so the input is read and parsed meanwhile.
    card::CardTypesetter type(kDefaultCardFont);
    // The first piece is read before anything else, so that an unreadable input is the first thing said.
    const std::string label = inputFileLabel(options.input);
    InputPieces pieces(input, label);
    pieces.next();
    if (!pieces.error().empty()) return kRenderReporter.fail(err, pieces.error(), kExitFailure);
    const std::expected<document::OutputFormat, std::string> format = document::chooseFormat(options.format, options.output);
    if (!format) return kRenderReporter.fail(err, format.error(), kExitFailure);
    if (*format == document::OutputFormat::escp) {
        return kRenderReporter.fail(err, "a card is drawn as pdf, png or svg, not as printer bytes", kExitFailure);
    }
    // The tapes are laid out together, so the text is held whole, up to its bound.
    std::string text;
    do {
        if (pieces.piece().size() > document::kMostTapeText - text.size()) {
            return kRenderReporter.fail(err, label + ": " + document::tapeTextTooLong(), kExitFailure);
        }
        text += pieces.piece();
    } while (pieces.next());
    if (!pieces.error().empty()) return kRenderReporter.fail(err, pieces.error(), kExitFailure);
    return drawTapes(options, *format, label, text, type, sink, err);
}
