/*
 * Gets one opened side file per side, reads each into a shared tape and from there onto the label,
 * and later derives the tape a card draws. Each pass of the selection loop settles a name, opens
 * it, reads the bytes into selection.tape, hands that tape to putOnLabel and files a report; the
 * end found then decides whether another file is needed. cardTape works afterwards from those
 * reports and the tape, so it needs a selection that has already been filled.
 */
#include "label/side_file_selection.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "label/string.h"
#include "label/tape_on_label.h"
#include "platform/terminal.h"
#include "tape/tape_reader.h"
#include "tape/windows1252_reading.h"

namespace {

constexpr const char* kPrompt = "Enter filename for side ";
constexpr const char* kPromptEnd = ":";
constexpr const char* kOpenFailure = "Unable to open file. Try again\n";

// Reads a typed name into fileName; false when the input has ended. An empty
// line typed with Enter is a name (one that cannot be opened), but reading
// nothing because the input ran out is not.
bool readTypedName(std::istream& in, String& fileName) {
    const std::int16_t length = fileName.readLine(in);
    if (length == String::kEndOfInput) return false;
    // A last name without a line end still counts: its length is above 0 although the stream is at
    // its end.
    return !(length == 0 && (in.eof() || in.fail()));
}

// A name as the dialogue shows it: on a terminal no byte of it may steer the terminal.
std::string echoedName(const String& name, const Console& console) {
    return console.isTerminal() ? shownOnTerminal(name.chars()) : std::string(name.chars());
}

}  // namespace

SideSelection selectSideFiles(std::span<const std::string> names, Charset charset, SideFileSource& files,
                              Label& label, Console& console, const OpenFailureReport& reportOpenFailure,
                              SideFileUse use) {
    SideSelection selection;
    std::ostream& out = console.out();
    bool useCommandLine = true;
    std::int16_t side = kSideA;
    String fileName;

    while (side < kSideCount) {
        std::unique_ptr<ByteSource> bytes;
        // Left only by the break, with bytes holding an opened file, or by the return when no name
        // can be had.
        for (;;) {
            const int shownSide = side + 1;
            const std::string prompt = kPrompt + std::to_string(shownSide) + kPromptEnd;
            bool named = true;
            if (useCommandLine && static_cast<std::size_t>(side) < names.size()) {
                fileName = names[static_cast<std::size_t>(side)].c_str();
                out << prompt << echoedName(fileName, console) << "\n";
            } else if (console.editsLines()) {
                const std::optional<std::string> typed = console.editLine(prompt);
                named = typed.has_value();
                if (named) fileName = typed->c_str();
            } else {
                // The prompt has no line end, so it is flushed before the read waits for input.
                out << prompt << std::flush;
                named = readTypedName(console.in(), fileName);
            }
            if (!named) {
                selection.outcome = SelectionOutcome::inputEnded;
                selection.sideWithoutName = shownSide;
                return selection;
            }
            // After a failed name this side's names come from the console;
            // once a file opens, the next side may use its argument again.
            OpenedSideFile opened = files.open(fileName.chars());
            // With two names of which the first fails, side 1 is asked for until a typed name
            // opens, and side 2 then takes names[1].
            useCommandLine = opened.has_value();
            if (useCommandLine) {
                bytes = std::move(*opened);
                break;
            }
            out << kOpenFailure;
            if (reportOpenFailure) {
                // Flushed first so that the failure line is out before the callback reports the
                // reason, wherever it writes.
                out << std::flush;
                reportOpenFailure(fileName.chars(), opened.error());
            }
        }
        const std::optional<FileIdentity> identity = bytes->identity();
        // The list is still empty only for the first file that opened, so names that failed never
        // reach the tape.
        if (selection.files.empty()) selection.tape.name = fileName.chars();
        const SideFileReading reading = readSideFile(*bytes, charset, side, selection.tape);
        const bool forCard = use == SideFileUse::card;
        const SideFileRead read = putOnLabel(selection.tape, side, reading, label, console, !forCard);
        // Filed before the error check below, so that a file whose read failed has its report too.
        selection.files.push_back(
            {fileName.chars(), read.unprintable, reading.looksLikeWindows1252, read.linesLeftOut, identity, side, reading});
        if (!reading.readError.empty()) {
            selection.outcome = SelectionOutcome::readError;
            selection.unreadableName = fileName.chars();
            selection.readError = reading.readError;
            return selection;
        }
        const SideFileEnd end = forCard ? reading.end : read.end;
        // A file that switched to side B has filled both sides, so jumping to kSideCount ends the
        // loop without asking for a second file.
        side = end == SideFileEnd::switchedToSideB ? kSideCount : static_cast<std::int16_t>(side + 1);
    }
    out << "\n";
    return selection;
}

std::expected<document::Tape, std::string> cardTape(const SideSelection& selection) {
    // Rereading changes this copy; the selection keeps the text as it was first read.
    document::Tape tape = selection.tape;
    const std::vector<SideFileReport>& files = selection.files;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const SideFileReport& file = files[i];
        if (!file.looksLikeWindows1252) continue;
        // A file that switched covers its starting side through side B, any other just its own
        // side.
        const int lastSide = file.reading.end == SideFileEnd::switchedToSideB ? kTapeSideB : file.side;
        // The last file that names a group gives it.
        bool group = file.reading.groupLine != 0;
        // When files 0 and 1 both have a group line, group is false for file 0 and true for file
        // 1, so rereading the earlier file leaves the later one's group name alone.
        for (std::size_t later = i + 1; later < files.size(); ++later) {
            if (files[later].reading.groupLine != 0) group = false;
        }
        const std::expected<void, std::string> reread = readAgainAsWindows1252(tape, file.side, lastSide, group);
        if (!reread) return std::unexpected(file.name + ": " + reread.error());
    }
    return tape;
}
