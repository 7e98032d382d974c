/*
 * Shares tracks between two sides and writes the side files, with a summary on the error stream.
 * runImport reads the sources into lists and hands them to writeTape, which can also be given
 * ready sides and a cover. writeTape settles the split, builds all the contents in memory, and
 * writes them in one call; only then does it print notes and the summary. A failure prints one
 * reason and gives kExitFailure.
 */
#include "app/import/import_run.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "import/entry_location.h"
#include "import/side_file_output.h"
#include "import/side_file_text.h"
#include "import/source_import.h"
#include "import/tape_layout.h"
#include "tape/duration.h"

namespace {

constexpr const char* kSideASuffix = "-a.txt";
constexpr const char* kSideBFileSuffix = "-b.txt";
constexpr const char* kOneFileSuffix = ".txt";
// The cover picture's name: PREFIX-cover.jpg and the like.
constexpr const char* kCoverSuffix = "-cover.";
// The prefix when no source's name gives one (a source named "." or "/").
constexpr const char* kFallbackPrefix = "tape";
// Track rows on one side of the label; cassfold leaves out the rest.
constexpr std::size_t kRowsPerSide = 39;

void note(std::ostream& err, const std::string& message) { kImportReporter.report(err, message); }

// The cast narrows to 32 bits, so a total beyond that range would come out as another time.
std::string clockTime(long seconds) { return formatDuration(Duration::ofSeconds(static_cast<std::int32_t>(seconds))); }

// PREFIX from the first source's name: "mix.m3u" gives "mix", a folder its own name.
std::string defaultPrefix(const std::string& source) {
    const std::string stem = fileStem(source);
    if (stem.empty() || stem == "." || stem == ".." || stem == "/") return kFallbackPrefix;
    return stem;
}

// Gives one entry for each track, in the same order. A track of unknown length counts as 0
// seconds, so it does not weigh in the split; summarise tells how many there were.
std::vector<long> trackSeconds(const std::vector<ImportedTrack>& tracks) {
    std::vector<long> seconds;
    seconds.reserve(tracks.size());
    for (const ImportedTrack& track : tracks) seconds.push_back(track.seconds.value_or(0));
    return seconds;
}

std::string plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "Side A: 7 tracks, 28:41 of 30:00, 1:19 left (mix-a.txt)"
void summarise(std::ostream& err, const char* side, const SideContent& content, long seconds,
               const TapeLength& tape, const std::string& file) {
    err << side << ": " << plural(content.tracks.size(), "track", "tracks") << ", " << clockTime(seconds);
    // Without a named tape a side has no capacity, so only the running time is shown.
    if (!tape.isNone()) {
        const long capacity = tape.sideCapacity().seconds();
        err << " of " << clockTime(capacity) << ", " << clockTime(capacity - seconds) << " left";
    }
    std::size_t unknown = 0;
    for (const ImportedTrack& track : content.tracks) unknown += track.seconds ? 0 : 1;
    if (unknown > 0) err << " (" << plural(unknown, "track", "tracks") << " without a length)";
    err << " (" << file << ")\n";
    // This is only a message: the files are written by now and keep what they hold.
    if (content.tracks.size() > kRowsPerSide) {
        note(err, std::string(side) + " has " + std::to_string(content.tracks.size()) + " tracks; the label shows " +
                      std::to_string(kRowsPerSide) + " rows a side");
    }
}

// "the tracks do not fit a C60: ..." with how much longer a side would have to be.
std::string noFitMessage(const SideSplit& split, const ImportOptions& options, const std::vector<long>& seconds) {
    // Needs a named tape, as the message compares with its side. For sides of 30:00 and a best
    // split needing 31:15, it says "1:15 more".
    const long side = options.tape.sideCapacity().seconds();
    std::string message = "the tracks do not fit a " + options.tape.name() + " (" + clockTime(side) +
                          " a side): the best split " +
                          (options.split == SplitMode::order ? "in this order " : "") + "needs " +
                          clockTime(split.neededSeconds) + " a side, " + clockTime(split.neededSeconds - side) +
                          " more";
    // The split is tried again in any order only to learn whether the hint would be true; its
    // result is not used for writing.
    if (options.split == SplitMode::order &&
        splitSides(seconds, SplitMode::fit, side).status == SplitStatus::fits) {
        message += "; --split=fit makes them fit";
    }
    return message + "; nothing written";
}

// Why a side of the release's own runs over the tape; none when both fit or no tape was named.
std::optional<std::string> ownSideOver(const SideSplit& split, const TapeLength& tape) {
    if (tape.isNone()) return std::nullopt;
    const long capacity = tape.sideCapacity().seconds();
    // Only the longer side is named, even when both are over, and side A on a tie. With A at 31:00
    // and B at 30:30 on sides of 30:00, the message names A as 1:00 over.
    const long longer = std::max(split.secondsA, split.secondsB);
    if (longer <= capacity) return std::nullopt;
    return std::string("side ") + (split.secondsA >= split.secondsB ? "A" : "B") + " of the release runs " +
           clockTime(longer) + ", " + clockTime(longer - capacity) + " over a " + tape.name() + " (" +
           clockTime(capacity) + " a side); --split=order or --split=fit shares the tracks anew; nothing written";
}

}  // namespace

int writeTape(const TapeToWrite& tape, const ImportOptions& options, FileSystem& files, std::ostream& err) {
    const std::vector<ImportedTrack> tracks = allTracks(tape.lists);
    if (tracks.empty()) return kImportReporter.fail(err, "no tracks to write; nothing written", kExitFailure);

    const std::vector<long> seconds = trackSeconds(tracks);
    // No value here means that no limit applies to a side.
    const std::optional<long> sideSeconds =
        options.tape.isNone() ? std::nullopt : std::optional<long>(options.tape.sideCapacity().seconds());
    SideSplit split;
    // Sides that come with the tape are taken as they are: options.split is not looked at, and
    // only their length is checked.
    if (tape.sides) {
        split = *tape.sides;
        if (const std::optional<std::string> over = ownSideOver(split, options.tape)) {
            return kImportReporter.fail(err, *over, kExitFailure);
        }
    } else {
        split = splitSides(seconds, options.split, sideSeconds);
        if (split.status == SplitStatus::tooLong) {
            return kImportReporter.fail(err, noFitMessage(split, options, seconds), kExitFailure);
        }
    }

    TapeContent content = layOutTape(tape.lists, split);
    const std::string prefix = options.prefix.empty() ? tape.defaultPrefix : options.prefix;
    std::vector<NamedText> outputs;
    // The cover has to be handled before the texts are made, because they are built from content,
    // which must name it by then. It also has to be the first output, as the summary below finds
    // the files by their place.
    if (tape.cover) {
        const std::string coverPath = prefix + kCoverSuffix + tape.cover->extension;
        // The side files lie beside the picture, so its own name is the path from them.
        content.cover = baseName(coverPath);
        outputs.push_back({coverPath, tape.cover->bytes});
    }
    if (options.oneFile) {
        outputs.push_back({prefix + kOneFileSuffix, oneFileText(content)});
    } else {
        outputs.push_back({prefix + kSideASuffix, sideAText(content)});
        outputs.push_back({prefix + kSideBFileSuffix, sideBText(content)});
    }
    // All the files go in one call, so one status answers for the picture and the texts together.
    const WriteOutcome written = writeSideFiles(files, outputs, options.force);
    if (written.status != WriteStatus::written) return kImportReporter.fail(err, written.reason, kExitFailure);

    for (const std::string& message : tape.notes) note(err, message);

    // With a cover the outputs are cover, A, B, so side A is at 1; without one it is at 0. With
    // --one-file the place of side A is also the last, so both summary lines name the same file.
    const std::size_t sideA = tape.cover ? 1 : 0;
    summarise(err, "Side A", content.sideA, split.secondsA, options.tape, outputs[sideA].path);
    summarise(err, "Side B", content.sideB, split.secondsB, options.tape, outputs.back().path);
    if (tape.cover) err << "Cover: " << outputs.front().path << "\n";
    err << std::flush;
    return kExitSuccess;
}

int runImport(const ImportOptions& options, ImportServices services, std::ostream& err) {
    // "-o /dev/null" would make /dev/null-a.txt: a device or pipe is no prefix.
    if (!options.prefix.empty() && services.files.kind(options.prefix) == PathKind::other) {
        return kImportReporter.fail(err, options.prefix + " is a device or a pipe, not a prefix for side files; nothing written",
                                    kExitFailure);
    }
    ImportContext context{services.files, services.audio, services.libraryMessages, {}};
    // The context gathers its notes while the sources are read, so they can be printed only after
    // this call.
    const ImportedSources imported = importSources(options.sources, context);
    // A source that failed does not end the run; if no tracks are left at all, writeTape refuses.
    for (const SourceFailure& failure : imported.failures) note(err, failure.source + ": " + failure.reason);
    for (const std::string& message : context.notes) note(err, message);
    TapeToWrite tape;
    tape.lists = imported.lists;
    // Needs at least one source. parseImportOptions sees to that except for a lookup, --help or
    // --version, so this function must not be called for those.
    tape.defaultPrefix = defaultPrefix(options.sources.front());
    return writeTape(tape, options, services.files, err);
}
