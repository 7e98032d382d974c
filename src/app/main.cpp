#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/calibrate_command.h"
#include "app/card_batch.h"
#include "app/driver.h"
#include "app/failure.h"
#include "app/label_output.h"
#include "app/options.h"
#include "app/version.h"
#include "output/destination.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "tape/side_file_source.h"

namespace {

// Said before the preview when the user named no destination and the default printer is not there.
constexpr const char* kNoDefaultPrinter = "no printer at /dev/lp0; use -P DEVICE, -d QUEUE or -o label.pdf";

// The early word that the run, as asked for, is bound to fail at the end.
std::string destinationNotice(const OutputSettings& output) {
    const bool destinationGiven = output.printerNamed || output.queue || output.output;
    if (destinationGiven || devicePresent(kDefaultPrinter)) return "";
    return kNoDefaultPrinter;
}

// Where the dialogue goes: when the label itself goes to standard output, the
// dialogue must not mix into it; help, version and a wrong command line
// answer there all the same.
// Whether the label, as printer bytes or as a document, goes to standard output.
bool labelOnStandardOutput(const OutputSettings& output) {
    return output.printer == kStandardStreamName || output.output == kStandardStreamName;
}

DialogueStream dialogueFor(const std::expected<Options, std::string>& options) {
    if (!options) return DialogueStream::standardOutput;
    const bool answersOnly = options->help || options->version;
    return labelOnStandardOutput(options->run.output) && !answersOnly ? DialogueStream::standardError
                                                                      : DialogueStream::standardOutput;
}

// Writes text as the whole dialogue; a text that cannot be written is a failure.
int answerWith(Console& console, std::string_view text) {
    console.out() << text;
    if (!console.flushOut()) return kReporter.fail(console.err(), console.outError(), kExitFailure);
    return kExitSuccess;
}

// The editor, a program of its own with the server and its libraries, installed beside cassfold.
constexpr const char* kEditorName = "cassfold-edit";

// "cassfold edit ARGS" runs cassfold-edit ARGS in this process's place; returns only when it cannot.
int runEditor(int argc, char** argv) {
    std::vector<std::string> arguments{kEditorName};
    for (int i = 2; i < argc; ++i) arguments.emplace_back(argv[i]);
    const std::string folder = programFolder();
    const ProgramReplacement failed = replaceProcess({folder + "/" + kEditorName}, arguments);
    const std::string reason = failed.result == ModuleLoad::missing
                                   ? std::string(kEditorName) + " is not next to cassfold (" + folder + ")"
                                   : failed.path + ": " + failed.reason;
    return kReporter.fail(std::cerr, "cannot edit: " + reason, kExitFailure);
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything opens a file, so no file can become a standard stream.
    const SecuredStreams streams = secureStandardStreams();
    if (streams.setup != StreamsSetup::ready) return kExitFailure;
    // A signal that ends the run ends the helper first and leaves no temporary file behind.
    const SignalCleanup cleanup;
    // The console is made within the run; should it fail, standard error still takes the line.
    return runProgram(kReporter, std::cerr, [&] {
        if (argc > 1 && std::strcmp(argv[1], "edit") == 0) return runEditor(argc, argv);
        if (argc > 1 && std::strcmp(argv[1], "calibrate") == 0) {
            PosixConsole console(DialogueStream::standardOutput);
            return runCalibrate(argc - 1, argv + 1, console.out(), console.err(), std::getenv("XDG_CONFIG_HOME"),
                                std::getenv("HOME"));
        }
        const std::expected<Options, std::string> options = parseOptions(argc, argv);
        PosixConsole console(dialogueFor(options));
        if (!options) return kReporter.failUsage(console.err(), options.error(), kExitUsage);
        // The answer would vanish into the /dev/null put in place of a closed standard output.
        if ((options->help || options->version) && streams.outputWasClosed) {
            return kReporter.fail(console.err(), "standard output is closed", kExitFailure);
        }
        if (options->help) return answerWith(console, usageText());
        if (options->version) return answerWith(console, std::string("cassfold ") + kVersion + "\n");

        const RunSettings& run = options->run;
        // A label meant for standard output would vanish into the /dev/null put in its place.
        if (streams.outputWasClosed && labelOnStandardOutput(run.output)) {
            return kReporter.fail(console.err(), "standard output is closed", kExitFailure);
        }
        // A side file named "-" is standard input; the dialogue then talks with the terminal.
        const bool readsStandardInput =
            std::ranges::find(run.sideFiles, std::string(kStandardStreamName)) != run.sideFiles.end();
        PosixSideFileSource files =
            readsStandardInput ? PosixSideFileSource(takeStandardInput()) : PosixSideFileSource();
        if (run.card.wanted) {
            // Known before any dialogue, as for the label.
            const std::expected<std::unique_ptr<Sink>, std::string> cards = makeCardPort(run, console.err());
            if (!cards) return kReporter.fail(console.err(), cards.error(), kExitFailure);
            if (run.batch) return runCardBatch(run, files, console, **cards);
            return runCassfold(run, files, console, **cards);
        }
        // Known before any dialogue: a document whose format cannot be told, or that nothing can render.
        const std::expected<std::unique_ptr<Sink>, std::string> label = makeLabelPort(run.output, console.err());
        if (!label) return kReporter.fail(console.err(), label.error(), kExitFailure);
        return runCassfold(run, files, console, **label, destinationNotice(run.output));
    });
}
