#include "app/render/render_run.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "app/render/card_run.h"
#include "document/output_format.h"
#include "draw/document_drawing.h"
#include "draw/font_choice.h"
#include "platform/file_identity.h"
#include "platform/input_file.h"
#include "render/interpreter.h"

namespace {

// Bytes read from the stream at a time: however long the stream, only this
// much of it and one unfinished command are held.
constexpr std::size_t kPieceSize = 65536;

// Writes the document out whole, or reports why not.
int commit(Sink& out, std::ostream& err) {
    if (!out.finish()) return kRenderReporter.fail(err, out.error(), kRenderFailure);
    return kRenderSuccess;
}

// The stream, read piece by piece into one buffer.
class Pieces {
public:
    Pieces(ByteSource& input, std::string label) : input_(input), label_(std::move(label)), buffer_(kPieceSize, '\0') {}

    // Reads the next piece; false at the end or on a failure, which error() then gives.
    bool next() {
        const Expected<std::size_t> got = input_.read(buffer_.data(), buffer_.size());
        if (!got) {
            error_ = "cannot read " + label_ + ": " + got.error();
            length_ = 0;
            return false;
        }
        length_ = *got;
        return length_ > 0;
    }
    std::string_view piece() const { return {buffer_.data(), length_}; }
    const std::string& error() const { return error_; }

private:
    ByteSource& input_;
    std::string label_;
    std::string buffer_;
    std::size_t length_ = 0;
    std::string error_;  // why the last read failed; empty while none has
};

// Copies the stream as it is into out.
int copyStream(Pieces& pieces, Sink& out, std::ostream& err) {
    do {
        out.write(pieces.piece().data(), pieces.piece().size());
    } while (pieces.next());
    if (!pieces.error().empty()) return kRenderReporter.fail(err, pieces.error(), kRenderFailure);
    return commit(out, err);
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

Expected<void> checkOutputIsNotInput(const RenderOptions& options) {
    if (options.output == kStandardStreamName) return {};
    const std::optional<FileIdentity> output = identityOfPath(options.output);
    if (!output) return {};
    std::optional<FileIdentity> input;
    if (options.input == kStandardStreamName) {
        struct stat info {};
        if (::fstat(STDIN_FILENO, &info) == 0) input = identityOf(info);
    } else {
        input = identityOfPath(options.input);
    }
    if (input != output) return {};
    // Both names lead to the file, so the one the user gave for the output names it.
    return Unexpected("will not write over input file " + options.output);
}

int runRender(const RenderOptions& options, ByteSource& input, Sink& out, std::ostream& err) {
    // The first piece is read before anything else, so that an unreadable input is the first thing said.
    Pieces pieces(input, inputFileLabel(options.input));
    pieces.next();
    if (!pieces.error().empty()) return kRenderReporter.fail(err, pieces.error(), kRenderFailure);
    const Expected<document::OutputFormat> chosen = document::chooseFormat(options.format, options.output);
    if (!chosen) return kRenderReporter.fail(err, chosen.error(), kRenderFailure);
    const document::OutputFormat format = *chosen;
    if (format == document::OutputFormat::escp) return copyStream(pieces, out, err);
    if (options.card.wanted) {
        // A card's tape data is read whole: its lines are laid out together.
        std::string whole;
        do {
            whole += pieces.piece();
        } while (pieces.next());
        if (!pieces.error().empty()) return kRenderReporter.fail(err, pieces.error(), kRenderFailure);
        return runCardRender(options, format, whole, out, err);
    }

    const render::CodePages pages;
    const Expected<void> loaded = pages.load(options.codePage);
    if (!loaded) return kRenderReporter.fail(err, loaded.error(), kRenderFailure);
    const render::PrinterSettings printer = printerSettings(options);

    const draw::FontChoice font = draw::chooseFont(options.font);
    if (!font.warning.empty()) kRenderReporter.warn(err, font.warning);

    draw::DrawSettings settings;
    settings.format = format;
    settings.dpi = options.dpi;
    settings.family = font.family;
    settings.crop = options.crop;
    settings.look = options.look;
    // Each page is drawn as soon as it is finished, and past the page limit the stream is not read on.
    draw::DocumentDrawer drawer(printer.paper, settings, out);
    render::StreamInterpreter interpreter(pages, printer, drawer);
    do {
        interpreter.feed(pieces.piece());
    } while (!interpreter.pagesDropped() && pieces.next());
    if (!pieces.error().empty()) return kRenderReporter.fail(err, pieces.error(), kRenderFailure);
    interpreter.finish();

    if (interpreter.pagesDropped()) {
        kRenderReporter.warn(err, "the stream goes on past " + std::to_string(render::kMostPages) + " pages; the rest is left out");
    }
    if (format != document::OutputFormat::pdf && drawer.pages() > 1) {
        kRenderReporter.warn(err, "the stream has " + std::to_string(drawer.pages()) + " pages; " + document::formatName(format) +
                      " holds the first (a PDF holds them all)");
    }
    const Expected<void> drawn = drawer.finish();
    if (!drawn) return kRenderReporter.fail(err, drawn.error() + " (" + options.output + ")", kRenderFailure);
    return commit(out, err);
}
