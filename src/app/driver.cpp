#include "app/driver.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/card_batch.h"
#include "app/card_preview.h"
#include "app/failure.h"
#include "app/label_output.h"
#include "app/tape_check.h"
#include "app/picture_preview.h"
#include "app/version.h"
#include "output/string_sink.h"
#include "label/column_alignment.h"
#include "label/label.h"
#include "label/label_body.h"
#include "label/preview.h"
#include "label/side_file_selection.h"
#include "label/title_block.h"
#include "output/job_title.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "tape/windows1252_reading.h"
#include "tape/tape_text.h"
#include "text/utf8.h"

namespace {

constexpr const char* kBanner = "cassfold program version ";
constexpr const char* kTitlesTooLong = "error - title lines too long. Please shorten them\n";
// Said on a terminal after the label or the card was rendered to a document, before its name.
constexpr const char* kDocumentWritten = "Label written to ";
constexpr const char* kCardWritten = "Card written to ";

// Reports a failure after the dialogue written so far, so that the two
// streams keep their order when they go to the same place.
int failAfterDialogue(Console& console, const std::string& message) {
    console.out() << std::flush;
    return kReporter.fail(console.err(), message, kExitFailure);
}

// The first character that cannot be printed, as the warning names it: the
// character itself on a UTF-8 console, its number (U+5742) elsewhere or
// when it is an 8-bit control code, which a terminal would obey.
std::string shownCharacter(CodePoint c, bool utf8Console) {
    std::string shown;
    if (utf8Console && !isEightBitControl(c)) {
        appendUtf8(c, shown);
        return shown;
    }
    constexpr int kNumberSize = 16;
    char number[kNumberSize];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
    return number;
}

// Warns about every file taken as PC437 that reads as Windows-1252 (which a
// card reads as Windows-1252) and, for
// the label, every file with lines past the row limit and every file whose
// text has characters the label shows as '?'. A card keeps every line and
// draws every character, so for a card those two would not be true.
void reportReading(const std::vector<SideFileReport>& files, bool forCard, Console& console) {
    for (const SideFileReport& file : files) {
        if (file.linesLeftOut > 0 && !forCard) {
            console.out() << std::flush;
            kReporter.report(console.err(), file.name + ": " + std::to_string(file.linesLeftOut) +
                                    (file.linesLeftOut == 1 ? " line" : " lines") + " left out, past the side's " +
                                    std::to_string(kRowsPerSide) + " rows");
        }
        if (file.looksLikeWindows1252) {
            console.out() << std::flush;
            kReporter.report(console.err(), forCard ? readAsWindows1252Note(file.name)
                                                    : file.name + ": looks like Windows-1252; --charset=cp1252 reads it so");
        }
        const UnprintableCharacters& unprintable = file.unprintable;
        if (unprintable.count == 0 || forCard) continue;
        console.out() << std::flush;
        const std::string characters = unprintable.count == 1 ? " character cannot" : " characters cannot";
        kReporter.report(console.err(), file.name + ": " + std::to_string(unprintable.count) + characters +
                                " be printed, shown as '?' (first on line " + std::to_string(unprintable.firstLine) +
                                ": " + shownCharacter(unprintable.first, console.usesUtf8()) + ")");
    }
}

// The numbers behind the too-long titles: how long the longer one is, how much fits.
std::string titleRoomNote(const TitleRoom& room) {
    return "the longer title has " + std::to_string(room.longerTitle) +
           (room.longerTitle == 1 ? " character; " : " characters; ") + std::to_string(room.fit) +
           (room.beside ? " fit beside the group name" : " fit");
}

// Asks, or takes the answer from the command line; the preview is shown
// either way, and must have been shown before anything is printed.
// The preview is the card's when a card is made (then card holds its tape),
// else the label's; picture follows it, before the question.
Answer confirm(const Label& label, const document::Tape* card, bool answerYes, Console& console,
               const std::string& fitLine, const std::function<void()>& picture) {
    if (card != nullptr) {
        writeCardPreview(*card, console, fitLine);
    } else {
        writePreview(label, console, fitLine);
    }
    picture();
    if (!answerYes) return askAfterPreview(console);
    console.out() << "\n\n";
    return console.flushOut() ? Answer::yes : Answer::outputFailed;
}

// Why the side files could not be read, or the empty text when they were.
std::string selectionFailure(const SideSelection& selection) {
    switch (selection.outcome) {
    case SelectionOutcome::inputEnded:
        return "no file name given for side " + std::to_string(selection.sideWithoutName) + ": input ended";
    case SelectionOutcome::readError:
        return selection.unreadableName + ": read error: " + selection.readError;
    case SelectionOutcome::allSidesRead:
        break;
    }
    return {};
}

// The refusal to print when the destination is one of the side files read,
// whose track list printing would destroy; the empty text otherwise.
std::string overwriteRefusal(const SideSelection& selection, const Sink& sink) {
    for (const FileIdentity& destination : sink.destinationFiles()) {
        for (const SideFileReport& file : selection.files) {
            if (file.identity == destination) return "will not print over side file " + file.name;
        }
    }
    return {};
}

// On a terminal, tells the user where the document went, after the words written.
void sayWhereTheDocumentWent(const RunSettings& settings, const char* written, Console& console) {
    // Into a pipe the dialogue stays as it always was.
    const std::optional<std::string>& document = settings.output.output;
    if (document && *document != kStandardStreamName && console.isTerminal()) {
        console.out() << written << shownOnTerminal(*document) << "\n";
    }
}

// The card of tape, which the dialogue read, sent as tape text to sink,
// named after side A's title like the label's job.
int deliverCard(const RunSettings& settings, const document::Tape& tape, const Label& label,
                Console& console, Sink& sink) {
    const std::string title = label.row(kSideA, kTitleRow).chars();
    sink.setJobTitle(title.find_first_not_of(' ') == std::string::npos ? kCardJob : title);
    console.out() << std::flush;
    const int status = sendTapes({tape}, console, sink);
    if (status == kExitSuccess) sayWhereTheDocumentWent(settings, kCardWritten, console);
    return status;
}

// Everything from the banner to the delivery of the label, or of the card
// when one is asked for.
int runJob(const RunSettings& settings, SideFileSource& files, Console& console, Sink& sink,
           std::string_view notice) {
    const bool card = settings.card.wanted;
    console.out() << kBanner << kVersion << "\n";

    Label label;
    const auto reportOpenFailure = [&console](const std::string& name, const std::string& reason) {
        kReporter.report(console.err(), name.empty() ? std::string("no file name given") : name + ": " + reason);
    };
    const SideSelection selection = selectSideFiles(settings.sideFiles, settings.charset, files, label, console,
                                                    reportOpenFailure, card ? SideFileUse::card : SideFileUse::label);
    // A file that could not be read is reported for that alone.
    if (selection.outcome != SelectionOutcome::readError) reportReading(selection.files, card, console);
    for (const std::string& reason : {selectionFailure(selection), overwriteRefusal(selection, sink)}) {
        if (!reason.empty()) return failAfterDialogue(console, reason);
    }
    padSideAColumn(label);

    if (!notice.empty()) {
        console.out() << std::flush;
        kReporter.report(console.err(), notice);
    }
    // The card's tape, read as the card reads it; the label's sheet alone otherwise.
    std::optional<document::Tape> cardText;
    if (card) {
        std::expected<document::Tape, std::string> read = cardTape(selection);
        if (!read) return failAfterDialogue(console, read.error());
        cardText = std::move(*read);
    }
    // Running over is the user's call: a warning, and the question as ever.
    const TapeCheck tapeCheck = card ? checkCardTape(*cardText, settings.tape) : checkTape(label, settings.tape);
    for (const std::string& warning : tapeCheck.warnings) {
        console.out() << std::flush;
        kReporter.report(console.err(), warning);
    }
    // The picture of what y makes: the card of the tape read, or the label's printer bytes rendered.
    const auto picture = [&] {
        showPicture(settings.preview, console, [&]() -> std::expected<std::string, std::string> {
            if (card) return renderPicture(settings, document::writeTapeText({*cardText}));
            StringSink bytes;
            // Titles too long for the label make no picture; the refusal comes after y, as ever.
            if (printLabel(label, bytes) != PrintOutcome::printed) return std::unexpected(std::string());
            return renderPicture(settings, bytes.text());
        }, graphicsQuery(std::getenv("TERM"), std::getenv("KITTY_WINDOW_ID")));
    };
    const Answer answer =
        confirm(label, cardText ? &*cardText : nullptr, settings.answerYes, console, tapeCheck.fitLine, picture);
    if (answer == Answer::outputFailed) return kReporter.fail(console.err(), console.outError(), kExitFailure);
    if (answer == Answer::inputEnded) return failAfterDialogue(console, "no answer given: input ended");
    if (answer == Answer::no) return kExitSuccess;
    if (card) return deliverCard(settings, *cardText, label, console, sink);

    sink.setJobTitle(label.row(kSideA, kTitleRow).chars());
    const PrintOutcome outcome = printLabel(label, sink);
    if (outcome == PrintOutcome::titlesTooLong) {
        console.out() << kTitlesTooLong << std::flush;
        kReporter.report(console.err(), titleRoomNote(titleRoom(label)));
    }
    // Delivery is checked even after the too-long titles: the bytes sent
    // before that refusal must still reach a device or printer file, while a
    // queue gets no job and a document is not made.
    const bool delivered = outcome == PrintOutcome::printed ? sink.finish() : sink.abandon();
    console.out() << std::flush;
    reportNotes(sink, console.err());
    if (!delivered) return failAfterDialogue(console, sink.error());
    if (outcome != PrintOutcome::printed) return kExitFailure;
    sayWhereTheDocumentWent(settings, kDocumentWritten, console);
    return kExitSuccess;
}

}  // namespace

int runCassfold(const RunSettings& settings, SideFileSource& files, Console& console, Sink& sink,
                std::string_view notice) {
    const int status = runJob(settings, files, console, sink, notice);
    // A dialogue that could not be written fails the run, unless it failed already for another reason.
    if (status == kExitSuccess && !console.flushOut()) return kReporter.fail(console.err(), console.outError(), kExitFailure);
    return status;
}
