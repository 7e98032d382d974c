#include "app/render/render_run.h"

#include <ostream>
#include <string>

#include "app/render/card_run.h"
#include "document/output_format.h"
#include "draw/document_drawing.h"
#include "draw/font_choice.h"
#include "render/interpreter.h"

namespace {

// Writes the document out whole, or reports why not.
int commit(Sink& out, std::ostream& err) {
    if (!out.finish()) return kRenderReporter.fail(err, out.error(), kRenderFailure);
    return kRenderSuccess;
}

}  // namespace

int runRender(const RenderOptions& options, std::string_view input, Sink& out, std::ostream& err) {
    const Expected<document::OutputFormat> chosen = document::chooseFormat(options.format, options.output);
    if (!chosen) return kRenderReporter.fail(err, chosen.error(), kRenderFailure);
    const document::OutputFormat format = *chosen;
    if (format == document::OutputFormat::escp) {
        out.write(input.data(), input.size());
        return commit(out, err);
    }
    if (options.card.wanted) return runCardRender(options, format, input, out, err);

    const Expected<CodePageCharacters> characters = CodePageCharacters::load(CodePage::pc437);
    if (!characters) return kRenderReporter.fail(err, characters.error(), kRenderFailure);
    render::Paper paper;
    paper.leftOffset = options.margin;
    const render::Document document = render::interpret(input, *characters, paper);

    const draw::FontChoice font = draw::chooseFont(options.font);
    if (!font.warning.empty()) kRenderReporter.warn(err, font.warning);
    if (document.pagesDropped) {
        kRenderReporter.warn(err, "the stream goes on past " + std::to_string(render::kMostPages) + " pages; the rest is left out");
    }
    if (format != document::OutputFormat::pdf && document.pages.size() > 1) {
        kRenderReporter.warn(err, "the stream has " + std::to_string(document.pages.size()) + " pages; " + document::formatName(format) +
                      " holds the first (a PDF holds them all)");
    }

    draw::DrawSettings settings;
    settings.format = format;
    settings.dpi = options.dpi;
    settings.family = font.family;
    settings.crop = options.crop;
    settings.look = options.look;
    const Expected<void> drawn = draw::drawDocument(document, settings, out);
    if (!drawn) return kRenderReporter.fail(err, drawn.error() + " (" + options.output + ")", kRenderFailure);
    return commit(out, err);
}
