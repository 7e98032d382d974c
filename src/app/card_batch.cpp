#include "app/card_batch.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/failure.h"
#include "app/label_output.h"
#include "output/job_title.h"
#include "tape/tape_reader.h"
#include "tape/tape_text.h"
#include "tape/windows1252_reading.h"

namespace {

// How cassfold-import names the two side files of a tape: PREFIX-a.txt and PREFIX-b.txt.
constexpr std::string_view kSideAEnding = "-a.txt";
constexpr std::string_view kSideBEnding = "-b.txt";

// The side-B file that belongs with the side-A file name by the importer's
// naming, or the empty text when name is not named so.
std::string sideBFileOf(const std::string& name) {
    if (!name.ends_with(kSideAEnding)) return {};
    return name.substr(0, name.size() - kSideAEnding.size()) + std::string(kSideBEnding);
}

// Whether the tape has anything on side B.
bool hasSideB(const document::Tape& tape) {
    const document::TapeSide& side = tape.sides[kTapeSideB];
    return !side.title.empty() || !side.tracks.empty();
}

// One tape read from the side-A file sideA alone or, when it has no side B
// of its own, with sideBFile as its side B; joined says which. Each file is
// read once; what to tell of the reading goes to notes (see readTape).
std::expected<document::Tape, std::string> readPair(const std::string& sideA, const std::string& sideBFile,
                                                    Charset charset, SideFileSource& files, bool& joined,
                                                    std::vector<std::string>& notes) {
    std::expected<document::Tape, std::string> tape = readTape({&sideA, 1}, charset, files, notes);
    joined = tape && !hasSideB(*tape);
    if (!joined) return tape;
    const std::expected<SideFileReading, std::string> sideB =
        readNamedSideFile(sideBFile, charset, kTapeSideB, files, *tape);
    if (!sideB) return std::unexpected(sideB.error());
    if (sideB->readAsWindows1252) notes.push_back(readAsWindows1252Note(sideBFile));
    return tape;
}

// Opens through another source and notes which file each name opened is,
// so that a destination that is one of them can be refused.
class NotingSideFileSource : public SideFileSource {
public:
    explicit NotingSideFileSource(SideFileSource& files) : files_(files) {}

    OpenedSideFile open(const std::string& name) override {
        OpenedSideFile opened = files_.open(name);
        if (opened && *opened) {
            if (const std::optional<FileIdentity> identity = (*opened)->identity()) opened_.emplace_back(name, *identity);
        }
        return opened;
    }

    // The refusal when the cards would go over a file read; the empty text otherwise.
    std::string overwriteRefusal(const Sink& sink) const {
        for (const FileIdentity& destination : sink.destinationFiles()) {
            for (const auto& [name, identity] : opened_) {
                if (identity == destination) return "will not print over side file " + name;
            }
        }
        return {};
    }

private:
    SideFileSource& files_;
    std::vector<std::pair<std::string, FileIdentity>> opened_;
};

}  // namespace

int runCardBatch(const RunSettings& settings, SideFileSource& sideFiles, Console& console, Sink& sink) {
    NotingSideFileSource files(sideFiles);
    const std::vector<std::string>& names = settings.sideFiles;
    std::vector<document::Tape> tapes;
    bool failed = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::string sideBFile = sideBFileOf(name);
        bool joined = false;
        std::vector<std::string> notes;
        const std::expected<document::Tape, std::string> tape =
            !sideBFile.empty() && i + 1 < names.size() && names[i + 1] == sideBFile
                ? readPair(name, sideBFile, settings.charset, files, joined, notes)
                : readTape({&name, 1}, settings.charset, files, notes);
        if (joined) ++i;
        for (const std::string& note : notes) kReporter.report(console.err(), note);
        if (!tape) {
            // Every tape is read, so that one run names all that are wrong.
            kReporter.report(console.err(), tape.error());
            failed = true;
            continue;
        }
        if (joined) {
            kReporter.report(console.err(), name + " and " + sideBFile + " are one tape, side A and side B");
        } else if (!hasSideB(*tape)) {
            kReporter.warn(console.err(), name + " has no side B; a /sideb line starts one");
        }
        tapes.push_back(*tape);
    }
    if (failed) return kExitFailure;
    // Drawing would replace the track list it was made from.
    if (const std::string refusal = files.overwriteRefusal(sink); !refusal.empty()) {
        return kReporter.fail(console.err(), refusal, kExitFailure);
    }
    sink.setJobTitle(tapes.size() == 1 ? kCardJob : kCardsJob);
    return sendTapes(tapes, console, sink);
}

int sendTapes(const std::vector<document::Tape>& tapes, Console& console, Sink& sink) {
    const std::string text = document::writeTapeText(tapes);
    // Refused here rather than by cassfold-render, which would name its
    // standard input; nothing is sent, so no drawing program is started.
    if (text.size() > document::kMostTapeText) {
        return kReporter.fail(console.err(), document::tapeTextTooLong(), kExitFailure);
    }
    sink.write(text.data(), text.size());
    const bool delivered = sink.finish();
    reportNotes(sink, console.err());
    if (!delivered) return kReporter.fail(console.err(), sink.error(), kExitFailure);
    return kExitSuccess;
}
