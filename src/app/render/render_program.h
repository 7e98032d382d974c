#pragma once
// What cassfold-render's drawing programs share: their messages, command line and main.

#include <expected>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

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

// What one drawing program does once its command line is read: before
// says whether to end at once (an exit status) or go on, given the options;
// draw renders the opened input into the output and returns the exit
// status; drawPage, for a page that reads no input (--calibration), draws
// it into the output.
struct RenderProgram {
    std::function<std::optional<int>(const RenderOptions&, std::ostream& err)> before;
    std::function<int(const RenderOptions&, ByteSource& input, Sink& sink, std::ostream& err)> draw;
    std::function<int(const RenderOptions&, Sink& sink, std::ostream& err)> drawPage;
};

// The main of the programs cassfold-render hands its runs to (argc
// arguments of argv): a signal clean-up, an end with the parent, the
// command line read as readRenderCommandLine does, the output checked not
// to be the input, the input opened, then program's steps, all within
// withRenderMessages. The output is the -o file, or with -d the print
// queue, which is sent the document as a PDF.
int runRenderProgram(int argc, char** argv, const RenderProgram& program);
