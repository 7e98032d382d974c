#include "app/render/render_run.h"

#include <ostream>
#include <string>

#include "draw/document_drawing.h"
#include "draw/font_choice.h"
#include "render/interpreter.h"
#include "document/output_format.h"

namespace {

constexpr const char* kProgram = "cassfold-render: ";
constexpr const char* kWarning = "warning: ";

void warn(std::ostream& err, const std::string& message) { err << kProgram << kWarning << message << '\n'; }

// Writes the document out whole, or reports why not.
int commit(OutputFile& out, std::ostream& err) {
    if (!out.commit()) return renderFailure(err, out.error());
    return kRenderSuccess;
}

}  // namespace

int renderFailure(std::ostream& err, std::string_view message, int status) {
    err << kProgram << message << '\n' << std::flush;
    return status;
}

int runRender(const RenderOptions& options, std::string_view input, OutputFile& out, std::ostream& err) {
    std::string error;
    const document::OutputFormat format = document::chooseFormat(options.format, options.output, error);
    if (!error.empty()) return renderFailure(err, error);
    if (format == document::OutputFormat::escp) {
        out.write(input.data(), input.size());
        return commit(out, err);
    }

    const Expected<CodePageCharacters> characters = CodePageCharacters::load(CodePage::pc437);
    if (!characters) return renderFailure(err, characters.error());
    render::Paper paper;
    paper.leftOffset = options.margin;
    const render::Document document = render::interpret(input, *characters, paper);

    const draw::FontChoice font = draw::chooseFont(options.font);
    if (!font.warning.empty()) warn(err, font.warning);
    if (document.pagesDropped) {
        warn(err, "the stream goes on past " + std::to_string(render::kMostPages) + " pages; the rest is left out");
    }
    if (format != document::OutputFormat::pdf && document.pages.size() > 1) {
        warn(err, "the stream has " + std::to_string(document.pages.size()) + " pages; " + document::formatName(format) +
                      " holds the first (a PDF holds them all)");
    }

    draw::DrawSettings settings;
    settings.format = format;
    settings.dpi = options.dpi;
    settings.family = font.family;
    settings.crop = options.crop;
    if (draw::drawDocument(document, settings, out, error) != draw::DrawResult::drawn) {
        return renderFailure(err, error + " (" + options.output + ")");
    }
    return commit(out, err);
}
