#pragma once
// What cassfold-render and its drawing modules share: their messages, command line and run.

#include <expected>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/render/drawing_module.h"
#include "app/render/render_options.h"
#include "output/printer_correction.h"
#include "output/sink.h"
#include "tape/side_file_source.h"

// Runs body with err, standard error made safe for a terminal (control bytes
// shown, not passed, when it is one) and flushed after every write. Any
// exception that escapes body, running out of memory included, ends the run
// with one line on err. Returns body's exit status, or kExitFailure then.
int withRenderMessages(const std::function<int(std::ostream& err)>& body);

// Reads the command line (argc arguments of argv): the options to run with,
// or, as the reason, the exit status when the run ends here: the usage text
// (--help) or the version (--version) written to standard output, or a
// wrong command line told on err with a pointer to --help.
std::expected<RenderOptions, int> readRenderCommandLine(int argc, char** argv, std::ostream& err);

// Why the document must not be written to options.output: it is the very
// file the stream is read from (named options.input, or standard input for
// "-"), whatever names or links lead to it; nothing when it is another file,
// a new one, or standard output.
std::expected<void, std::string> checkOutputIsNotInput(const RenderOptions& options);

// The correction options ask for: none with --no-correction; else the
// profile of --printer-profile, or of the -d queue, in the printers.ini of
// $XDG_CONFIG_HOME (or ~/.config). A file that cannot be read or is
// malformed is told on err as one line naming the line, and then none
// applies; so does a --printer-profile the file does not hold. A queue
// without a profile is drawn without one, and nothing is said.
document::PrinterCorrection chosenCorrection(const RenderOptions& options, std::ostream& err);

// What a drawing module does with its job: draw renders the opened input
// into the sink; drawPage, for a page that reads no input (--calibration),
// draws it into the sink (none: the module draws no such page). Each
// returns the exit status.
struct DrawSteps {
    std::function<int(const RenderOptions&, ByteSource& input, Sink& sink, std::ostream& err)> draw;
    std::function<int(const RenderOptions&, Sink& sink, std::ostream& err)> drawPage;
};

// The whole of a drawing module's run of job, within withRenderMessages: a
// signal clean-up of the module's own (its temporary files are its own),
// then the calibration page, drawn into the -o file or sent to the -d queue
// as a PDF, or the input opened and drawn into the -o file.
int runDrawingJob(const DrawingJob& job, const DrawSteps& steps);
