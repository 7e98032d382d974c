#include "render/interpreter.h"

#include <cstdint>

#include "render/escp.h"
#include "render/command_table.h"
#include "render/extended_commands.h"
#include "render/graphics_commands.h"
#include "render/paper_commands.h"
#include "render/printer_state.h"
#include "render/text_commands.h"

namespace render {

// Reads the stream into characters and commands and hands each to the
// printer's state or to the group of commands it belongs to.
class Interpreter {
public:
    Interpreter(const CodePages& pages, const PrinterSettings& settings, PageSink& sink)
        : printer_(pages, settings.pins, settings.codePage, settings.paper, sink) {}

    // Prints the commands and characters of bytes up to the first command
    // that bytes end inside, and gives the number of bytes printed.
    std::size_t consume(std::string_view bytes) {
        std::size_t position = 0;
        while (position < bytes.size()) {
            const auto byte = static_cast<std::uint8_t>(bytes[position]);
            if (printer_.deselected) {
                // A deselected printer reads no command: every byte but DC1 is dropped.
                ++position;
                const Decoded decoded = printer_.tables.decode(byte);
                if (decoded.kind == Decoded::Kind::control && decoded.code == byteValue(escp::kDeviceControl1)) {
                    printer_.deselected = false;
                }
                continue;
            }
            if (byte == byteValue(escp::kEscape)) {
                const std::size_t length = commandLength(bytes.substr(position + 1), printer_.profile.attributeCharacters);
                if (length == kIncomplete || length == 0) break;
                command(bytes.substr(position + 1, length));
                position += 1 + length;
                continue;
            }
            ++position;
            const Decoded decoded = printer_.tables.decode(byte);
            if (decoded.kind == Decoded::Kind::control) printer_.control(decoded.code);
            if (decoded.kind == Decoded::Kind::character) printer_.print(decoded);
        }
        return position;
    }

    bool pagesDropped() const { return printer_.builder.pagesDropped(); }
    void finish() { printer_.builder.finish(); }

private:
    // An ESC command, letter first; one no group knows is skipped with its parameters.
    void command(std::string_view command) {
        const char letter = command[0];
        const std::string_view parameters = command.substr(1);
        printer_.forgetStyle();
        if (letter == escp::kInitialise) {
            printer_.initialise();
        } else if (letter == escp::kExtended) {
            extendedCommand(printer_, parameters);
        } else if (!textCommand(printer_, letter, parameters) && !paperCommand(printer_, letter, parameters)) {
            graphicsCommand(printer_, letter, parameters);
        }
    }

    PrinterState printer_;
};

namespace {

// Keeps every page it is given, for a printout taken whole.
class CollectedPages : public PageSink {
public:
    explicit CollectedPages(Document& document) : document_(document) {}
    void takePage(const Page& page) override { document_.pages.push_back(page); }

private:
    Document& document_;
};

}  // namespace

StreamInterpreter::StreamInterpreter(const CodePages& pages, const PrinterSettings& settings, PageSink& sink)
    : interpreter_(std::make_unique<Interpreter>(pages, settings, sink)) {}

StreamInterpreter::~StreamInterpreter() = default;

void StreamInterpreter::feed(std::string_view piece) {
    if (interpreter_->pagesDropped()) return;
    if (unfinished_.empty()) {
        // Most pieces are printed where they lie; only a command they end inside is kept.
        unfinished_.assign(piece.substr(interpreter_->consume(piece)));
        return;
    }
    unfinished_.append(piece);
    unfinished_.erase(0, interpreter_->consume(unfinished_));
}

bool StreamInterpreter::pagesDropped() const { return interpreter_->pagesDropped(); }

void StreamInterpreter::finish() {
    unfinished_.clear();
    interpreter_->finish();
}

Document interpret(std::string_view bytes, const CodePages& pages, const PrinterSettings& settings) {
    Document document;
    document.width = settings.paper.width;
    document.height = settings.paper.length;
    CollectedPages collected(document);
    StreamInterpreter interpreter(pages, settings, collected);
    interpreter.feed(bytes);
    interpreter.finish();
    document.pagesDropped = interpreter.pagesDropped();
    return document;
}

}  // namespace render
