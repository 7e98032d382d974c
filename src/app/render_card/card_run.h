#pragma once
// One card run of the card program: tape text in, cards drawn out.

#include <iosfwd>

#include "app/render/render_options.h"
#include "output/sink.h"
#include "tape/side_file_source.h"

// Reads the tape text of input in pieces and draws its tapes as
// options.card asks, in the format options and the output's name choose,
// into sink and finishes it. Input past document::kMostTapeText is refused
// with one line, as is a format a card cannot be drawn in. A tape that does
// not fit its card is named on err with the reason, and then nothing is
// written; what shrank and characters no font has are told on err. Returns
// the exit status.
int runCardRender(const RenderOptions& options, ByteSource& input, Sink& sink, std::ostream& err);
