#pragma once
// One label run of the label program: an ESC/P stream in, the drawn document out.

#include <iosfwd>

#include "app/render/render_options.h"
#include "output/sink.h"
#include "tape/side_file_source.h"

// Renders the ESC/P stream read from input as options ask into sink and
// commits it; the stream is read in pieces, each page drawn when finished,
// and not read on past the page limit. Warnings (a font not found, pages
// left out) go to err as lines of their own; a failure is reported on err as
// one line, leaving sink uncommitted. Returns the exit status.
int runLabelRender(const RenderOptions& options, ByteSource& input, Sink& sink, std::ostream& err);
