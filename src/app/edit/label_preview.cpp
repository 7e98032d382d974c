/*
 * Turns the two side texts into the printer bytes of their label, and has a separate renderer
 * process draw such bytes as an SVG. The path found by findLabelRenderer is what drawLabel takes
 * as its program, and the bytes from labelBytesOf are what it sends there. Each step hands back
 * either its result or one line of reason.
 */
#include "app/edit/label_preview.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string_view>

#include "app/edit/card_preview.h"
#include "label/label_body.h"
#include "label/tape_on_label.h"
#include "output/string_sink.h"
#include "platform/file_writing.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/terminal.h"
#include "tape/tape_reader.h"

namespace {

constexpr const char* kRenderer = "cassfold-render";
constexpr std::size_t kPipeBlock = 64 * 1024;
constexpr std::size_t kMostDocument = std::size_t{64} << 20;

// The label's messages (a side past its rows) kept rather than shown: the page lists them.
class NoteConsole : public Console {
public:
    // Output and errors share one stream, so notes() gives both in the order they were written.
    std::ostream& out() override { return notes_; }
    std::istream& in() override { return none_; }
    std::ostream& err() override { return notes_; }
    int readKey() override { return kEndOfInput; }
    bool flushOut() override { return true; }
    std::string outError() const override { return {}; }
    std::string notes() const { return notes_.str(); }

private:
    std::ostringstream notes_;
    std::istringstream none_;
};

}  // namespace

std::expected<LabelBytes, std::string> labelBytesOf(const std::array<std::string, 2>& texts) {
    Label label;
    NoteConsole console;
    document::Tape tape;
    std::int16_t side = kSideA;
    for (const std::string& text : texts) {
        TextByteSource bytes(text);
        const SideFileReading reading = readSideFile(bytes, Charset::utf8, side, tape);
        const SideFileRead read = putOnLabel(tape, side, reading, label, console);
        // When the first text switches to side B itself, the second text is not read at all.
        if (read.end == SideFileEnd::switchedToSideB || side == kSideB) break;
        side = kSideB;
    }
    StringSink sink;
    if (printLabel(label, sink) == PrintOutcome::titlesTooLong) {
        return std::unexpected(std::string("the titles are too long for the label even in condensed elite"));
    }
    sink.finish();
    return LabelBytes{sink.text(), linesSaid(console.notes(), "")};
}

std::expected<std::string, std::string> drawLabel(const std::string& program, const std::string& bytes) {
    std::expected<PrivateFolder, std::string> folder = PrivateFolder::make();
    if (!folder) return std::unexpected(folder.error());
    const std::string output = folder->pathOf("label.svg");
    ChildProcess child;
    if (const std::expected<void, std::string> started = child.start(program, {"--crop", "--format=svg", "-o", output});
        !started) {
        return std::unexpected("cannot run " + program + ": " + started.error());
    }
    {
        // The input is closed before the wait, because a child that reads to the end of its input
        // would otherwise never finish and both processes would hang.
        DescriptorWriter input(kPipeBlock);
        input.own(child.takeInput());
        input.write(bytes);
        input.close();
    }
    const ChildEnd end = child.wait();
    // A renderer ended by a signal counts as failed too, as its status then means nothing.
    if (!end.exited || end.status != 0) {
        const std::vector<std::string> said = linesSaid(end.said, kRenderer);
        // Of several lines said, the last is given as the reason.
        return std::unexpected(said.empty() ? std::string("the label could not be drawn") : said.back());
    }
    return readWholeFile(output, kMostDocument);
}

std::expected<std::string, std::string> findLabelRenderer() {
    const std::string folder = programFolder();
    const std::string program = findExecutable(kRenderer, {folder});
    if (program.empty()) return std::unexpected(std::string("cannot draw the label: ") + kRenderer + " is not beside cassfold-edit");
    return program;
}
