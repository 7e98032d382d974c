/*
 * Turns the two side texts of an editing session into a tape, measures it against a tape length,
 * and has separate programs draw its card or import its sides. drawCard and importSides take the
 * same path: a private folder, a child process writing into it, a wait, a check of how the child
 * ended, then its files read into strings. The lines a child said become warnings when it
 * succeeds, and the last of them becomes the error when it fails. findCardProgram and findImporter
 * give the paths that those two functions take as program.
 */
#include "app/edit/card_preview.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <unistd.h>

#include "label/label.h"
#include "label/tape_fit.h"
#include "platform/file_writing.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/shared_object.h"
#include "tape/tape_reader.h"
#include "tape/tape_text.h"
#include "tape/track_time.h"

namespace {

// The card program signs its lines as cassfold-render, whose half it is.
constexpr std::string_view kCardSignature = "cassfold-render";
// Used both as the file name findImporter searches for and as the name importSides takes off the
// front of the importer's lines.
constexpr const char* kImporter = "cassfold-import";
// The program that draws the card, with its card module.
constexpr const char* kRenderer = "cassfold-render";
constexpr std::size_t kPipeBlock = 64 * 1024;
// A drawn document read back is never larger than this.
constexpr std::size_t kMostDocument = std::size_t{64} << 20;

}  // namespace

// Hands out the next piece and moves next_ past it: ten bytes of text read with a capacity of 4
// give 4, 4, 2 and then 0. text_ is a view, so the string behind it must outlive the source.
ReadResult TextByteSource::read(char* buffer, std::size_t capacity) {
    const std::size_t size = std::min(capacity, text_.size() - next_);
    std::memcpy(buffer, text_.data() + next_, size);
    next_ += size;
    return size;
}

std::vector<std::string> linesSaid(std::string_view said, std::string_view program) {
    const std::string prefix = std::string(program) + ": ";
    std::vector<std::string> lines;
    while (!said.empty()) {
        const std::size_t end = said.find('\n');
        std::string_view line = said.substr(0, end);
        // A last line without a newline still counts: find gives npos, substr takes all that is
        // left, and the emptied view ends the loop.
        said = end == std::string_view::npos ? std::string_view() : said.substr(end + 1);
        // The name comes off before the test for emptiness, so a line holding nothing but
        // "PROGRAM: " is dropped like a blank one.
        if (!program.empty() && line.starts_with(prefix)) line.remove_prefix(prefix.size());
        if (!line.empty()) lines.emplace_back(line);
    }
    return lines;
}

document::Tape tapeOfTexts(const std::string& sideAName, const std::array<std::string, 2>& texts) {
    document::Tape tape;
    tape.name = sideAName;
    TextByteSource sideA(texts[0]);
    const SideFileReading reading = readSideFile(sideA, Charset::utf8, kTapeSideA, tape);
    // When side A's text went over to side B by itself, the tape already has its side B, and
    // texts[1] is left unread.
    if (reading.end != SideFileEnd::switchedToSideB) {
        TextByteSource sideB(texts[1]);
        readSideFile(sideB, Charset::utf8, kTapeSideB, tape);
    }
    return tape;
}

FitReport fitOf(const document::Tape& tape, TapeLength length) {
    FitReport report;
    SideTotals totals;
    for (int side = kSideA; side < kSideCount; ++side) {
        // These views point into the tracks of tape, which stays unchanged while they are in use.
        std::vector<std::string_view> lines;
        for (const document::TapeTrack& track : tape.sides[static_cast<std::size_t>(side)].tracks) {
            lines.emplace_back(track.written);
        }
        totals[static_cast<std::size_t>(side)] = readSideTimes(lines).total;
        // An empty warning means that the side does not run over, so overruns holds just the sides
        // that do, A before B.
        const std::string warning = overrunWarning(side, totals[static_cast<std::size_t>(side)], length);
        if (!warning.empty()) report.overruns.push_back(warning);
    }
    // Made after the loop because the line needs the totals of both sides.
    report.line = tapeFitLine(totals, length);
    return report;
}

// The tape goes to the card program as text on its standard input, and the card comes back as a
// file in the private folder.
std::expected<DrawnCard, std::string> drawCard(const std::string& program, const document::Tape& tape,
                                               const EditChoices& choices, const std::string& format) {
    const std::string text = document::writeTapeText({tape});
    // Checked before a folder or a process is made, so a text that is too long costs neither.
    if (text.size() > document::kMostTapeText) return std::unexpected(document::tapeTextTooLong());
    std::expected<PrivateFolder, std::string> folder = PrivateFolder::make();
    if (!folder) return std::unexpected(folder.error());
    const std::string output = folder->pathOf("card." + format);
    std::vector<std::string> arguments = document::cardArguments(choices.card);
    if (choices.font) arguments.push_back("--font=" + *choices.font);
    // The final "-" is the operand that stands for standard input. For "svg" the list ends with
    // --format=svg, -o, the path of card.svg, and "-".
    arguments.insert(arguments.end(), {"--format=" + format, "-o", output, "-"});
    ChildProcess child;
    if (const std::expected<void, std::string> started = child.start(program, arguments); !started) {
        return std::unexpected("cannot run " + program + ": " + started.error());
    }
    {
        // The input must be closed before the wait below. A child that reads to the end of its
        // input would otherwise wait for more text while this process waits for the child.
        DescriptorWriter input(kPipeBlock);
        input.own(child.takeInput());
        input.write(text);
        input.close();
    }
    const ChildEnd end = child.wait();
    std::vector<std::string> said = linesSaid(end.said, kCardSignature);
    // A child that did not exit by itself, for example one ended by a signal, counts as failed
    // whatever its status holds.
    if (!end.exited || end.status != 0) {
        // The last line said is taken as the reason; the fixed sentence covers a program that
        // failed without a word.
        std::string reason = said.empty() ? std::string("the card program failed") : said.back();
        return std::unexpected(reason);
    }
    // Read while folder is still in scope, since the document lies inside it. The limit is 64 MiB,
    // 67108864 bytes.
    std::expected<std::string, std::string> bytes = readWholeFile(output, kMostDocument);
    if (!bytes) return std::unexpected(bytes.error());
    return DrawnCard{std::move(*bytes), std::move(said)};
}

// The importer is given a path prefix rather than a file name and leaves two files there,
// import-a.txt and import-b.txt. Unlike drawCard, this sends the child nothing on its standard
// input.
std::expected<ImportedSides, std::string> importSides(const std::string& program, const std::string& source,
                                                                   TapeLength tape) {
    std::expected<PrivateFolder, std::string> folder = PrivateFolder::make();
    if (!folder) return std::unexpected(folder.error());
    const std::string prefix = folder->pathOf("import");
    // "--" keeps a source whose name starts with a dash a source.
    const std::vector<std::string> arguments{"--tape=" + tape.name(), "-o", prefix, "--", source};
    ChildProcess child;
    if (const std::expected<void, std::string> started = child.start(program, arguments); !started) {
        return std::unexpected("cannot run " + program + ": " + started.error());
    }
    const ChildEnd end = child.wait();
    // The lines are split before the status is looked at because both outcomes use them: all of
    // them as warnings, or the last one as the error.
    ImportedSides imported{{}, linesSaid(end.said, kImporter)};
    if (!end.exited || end.status != 0) {
        return std::unexpected(imported.warnings.empty() ? std::string("the importer failed") : imported.warnings.back());
    }
    const char* const endings[] = {"-a.txt", "-b.txt"};
    // The order of endings matches texts, side A at 0 and side B at 1. An error reading either
    // file fails the whole import, so a caller never gets one side alone.
    for (std::size_t side = 0; side < imported.texts.size(); ++side) {
        std::expected<std::string, std::string> text = readWholeFile(prefix + endings[side], kMostDocument);
        if (!text) return std::unexpected(text.error());
        imported.texts[side] = std::move(*text);
    }
    return imported;
}

// The search is given one folder, the one this program runs from. An empty result from
// findExecutable means that nothing was found.
std::expected<std::string, std::string> findImporter() {
    const std::string folder = programFolder();
    const std::string program = findExecutable(kImporter, {folder});
    if (program.empty()) return std::unexpected(std::string("cannot import: ") + kImporter + " is not beside cassfold-edit");
    return program;
}

// Checks for the program and then for its module, so that a missing module is reported here with
// the places searched, before a drawing is tried.
std::expected<std::string, std::string> findCardProgram() {
    const std::string program = findExecutable(kRenderer, {programFolder()});
    if (program.empty()) {
        return std::unexpected(std::string("cannot draw the card: ") + kRenderer + " is not beside cassfold-edit");
    }
    // The card module, where cassfold-render beside this program looks for it.
    const std::vector<std::string> places = modulePlaces(document::kCardModuleFile);
    // One place that exists is enough. F_OK asks just whether the path is there, not whether the
    // module can be loaded.
    for (const std::string& place : places) {
        if (::access(place.c_str(), F_OK) == 0) return program;
    }
    std::string reason = std::string("cannot draw the card: ") + document::kCardModuleFile + " is not installed";
    // The places are named only when there are some, which avoids an empty pair of brackets in the
    // message.
    if (!places.empty()) reason += " (looked for " + listOfPlaces(places) + ")";
    return std::unexpected(reason);
}
