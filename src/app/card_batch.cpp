#include "app/card_batch.h"

#include <string>
#include <vector>

#include "app/failure.h"
#include "app/label_output.h"
#include "tape/tape_text.h"
#include "label/tape_reading.h"

int runCardBatch(const RunSettings& settings, SideFileSource& files, Console& console, Sink& cards) {
    std::vector<document::Tape> tapes;
    bool failed = false;
    for (const std::string& name : settings.sideFiles) {
        const Expected<document::Tape> tape = readTape({&name, 1}, settings.charset, files);
        if (!tape) {
            // Every tape is read, so that one run names all that are wrong.
            kReporter.report(console.err(), tape.error());
            failed = true;
            continue;
        }
        tapes.push_back(*tape);
    }
    if (failed) return kExitFailure;
    return sendTapes(tapes, console, cards);
}

int sendTapes(const std::vector<document::Tape>& tapes, Console& console, Sink& cards) {
    const std::string text = document::writeTapeText(tapes);
    // Refused here rather than by cassfold-render, which would name its
    // standard input; nothing is sent, so no drawing program is started.
    if (text.size() > document::kMostTapeText) {
        return kReporter.fail(console.err(), document::tapeTextTooLong(), kExitFailure);
    }
    cards.write(text.data(), text.size());
    const bool delivered = cards.finish();
    reportNotes(cards, console.err());
    if (!delivered) return kReporter.fail(console.err(), cards.error(), kExitFailure);
    return kExitSuccess;
}
