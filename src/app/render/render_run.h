#pragma once

#include <iosfwd>

#include "app/render/render_options.h"
#include "cli/reporter.h"
#include "output/sink.h"
#include "platform/side_file_source.h"

// Exit statuses of cassfold-render.
constexpr int kRenderSuccess = 0;  // the document was written
constexpr int kRenderFailure = 1;  // unreadable input, unknown format, output not made or written
constexpr int kRenderUsage = 2;    // the command line was wrong

// Reports cassfold-render's failures and warnings, as "cassfold-render: ...".
constexpr Reporter kRenderReporter("cassfold-render");

// Why the document must not be written to options.output: it is the very
// file the stream is read from (named options.input, or standard input for
// "-"), whatever names or links lead to it; nothing when it is another file,
// a new one, or standard output.
Expected<void> checkOutputIsNotInput(const RenderOptions& options);

// Renders the ESC/P stream read from input as options ask into out and
// commits it; the stream is read in pieces, each page drawn when finished,
// and not read on past the page limit. Warnings (a font not found, pages left out) go to err as lines of their
// own; a failure is reported on err as one line, leaving out uncommitted.
// Returns the exit status.
int runRender(const RenderOptions& options, ByteSource& input, Sink& out, std::ostream& err);
