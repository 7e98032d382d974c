#pragma once

#include <iosfwd>
#include <string_view>

#include "app/render/render_options.h"
#include "output/sink.h"
#include "document/output_format.h"

// Draws the tapes of the tape text input as options.card asks, in format,
// into out and finishes it. A tape that does not fit its card is named on
// err with the reason, and then nothing is written; what shrank and
// characters no font has are told on err. Returns the exit status.
int runCardRender(const RenderOptions& options, document::OutputFormat format, std::string_view input, Sink& out,
                  std::ostream& err);
