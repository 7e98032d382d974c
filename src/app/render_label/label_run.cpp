#include "app/render_label/label_run.h"

#include <ostream>
#include <string>

#include "app/render/input_pieces.h"
#include "app/render/render_program.h"
#include "app/render/render_status.h"
#include "draw/document_drawing.h"
#include "draw/font_choice.h"
#include "output/output_format.h"
#include "platform/files.h"
#include "render/interpreter.h"

namespace {

// Writes the document out whole, or reports why not.
int commit(Sink& sink, std::ostream& err) {
    if (!sink.finish()) return kRenderReporter.fail(err, sink.error(), kExitFailure);
    return kExitSuccess;
}

// Copies the stream as it is into sink.
int copyStream(InputPieces& pieces, Sink& sink, std::ostream& err) {
    do {
        sink.write(pieces.piece().data(), pieces.piece().size());
    } while (pieces.next());
    if (!pieces.error().empty()) return kRenderReporter.fail(err, pieces.error(), kExitFailure);
    return commit(sink, err);
}

// The printer options ask for; the paper is the head's own unless --paper says otherwise.
render::PrinterSettings printerSettings(const RenderOptions& options) {
    render::PrinterSettings settings;
    settings.pins = options.pins;
    settings.codePage = options.codePage;
    settings.paper.leftOffset = options.margin;
    settings.paper.feed = options.paper.value_or(render::profileFor(options.pins).paper);
    if (options.pageLength) settings.paper.length = *options.pageLength;
    return settings;
}

}  // namespace

int runLabelRender(const RenderOptions& options, ByteSource& input, Sink& sink, std::ostream& err) {
    // The first piece is read before anything else, so that an unreadable input is the first thing said.
    InputPieces pieces(input, inputFileLabel(options.input));
    pieces.next();
    if (!pieces.error().empty()) return kRenderReporter.fail(err, pieces.error(), kExitFailure);
    const std::expected<document::OutputFormat, std::string> chosen = document::chooseFormat(options.format, options.output);
    if (!chosen) return kRenderReporter.fail(err, chosen.error(), kExitFailure);
    const document::OutputFormat format = *chosen;
    if (format == document::OutputFormat::escp) return copyStream(pieces, sink, err);
    const render::CodePages pages;
    const std::expected<void, std::string> loaded = pages.load(options.codePage);
    if (!loaded) return kRenderReporter.fail(err, loaded.error(), kExitFailure);
    const render::PrinterSettings printer = printerSettings(options);

    const draw::FontChoice font = draw::chooseFont(options.font);
    // The dots need no font; the clean look's characters would all be boxes.
    if (font.family.empty() && options.look == document::Look::clean) {
        return kRenderReporter.fail(err, font.warning, kExitFailure);
    }
    if (!font.warning.empty() && !font.family.empty()) kRenderReporter.warn(err, font.warning);

    draw::DrawSettings settings;
    settings.format = format;
    settings.dpi = options.dpi;
    settings.family = font.family;
    settings.crop = options.crop;
    settings.look = options.look;
    settings.correction = chosenCorrection(options, err);
    // Each page is drawn as soon as it is finished, and past the page limit the stream is not read on.
    draw::DocumentDrawer drawer(printer.paper, settings, sink);
    render::StreamInterpreter interpreter(pages, printer, drawer);
    do {
        interpreter.feed(pieces.piece());
    } while (!interpreter.pagesDropped() && pieces.next());
    if (!pieces.error().empty()) return kRenderReporter.fail(err, pieces.error(), kExitFailure);
    interpreter.finish();

    if (interpreter.pagesDropped()) {
        kRenderReporter.warn(err, "the stream goes on past " + std::to_string(render::kMostPages) + " pages; the rest is left out");
    }
    if (format != document::OutputFormat::pdf && drawer.pages() > 1) {
        kRenderReporter.warn(err, "the stream has " + std::to_string(drawer.pages()) + " pages; " + document::formatName(format) +
                      " holds the first (a PDF holds them all)");
    }
    const std::expected<void, std::string> drawn = drawer.finish();
    if (!drawn) return kRenderReporter.fail(err, drawn.error() + " (" + options.output + ")", kExitFailure);
    return commit(sink, err);
}
