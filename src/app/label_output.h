#pragma once

#include <expected>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/run_settings.h"
#include "output/sink.h"

// The program that renders a label into a document, found next to cassfold
// first, then where it is installed.
constexpr const char* kRendererName = "cassfold-render";

// The port the output settings ask for: the printer (-P, or /dev/lp0 when
// nothing is named), the queue (-d), the document (-o), or the printer or
// queue and the document together; or why there cannot be one, as one line
// (an unknown format, the renderer missing, no private folder). A document in escp format is the
// printer bytes in a file; any other goes through the renderer, cropped to
// the label with cut marks, in the look asked for (clean when none is).
std::expected<std::unique_ptr<Sink>, std::string> makeLabelPort(const OutputSettings& output);

// The port that draws cards as settings.card asks: the card program
// (document::kCardProgram, looked for beside cassfold, then in the installed
// module folder) reads tape text from it and writes the document (-o) or
// hands a PDF to the queue (-d with --format=pdf); or why there cannot be
// one, as one line.
std::expected<std::unique_ptr<Sink>, std::string> makeCardPort(const RunSettings& settings);

// Passes on what a port said on the way (a drawing program's warnings), once
// it has ended, one line each on err as cassfold's own.
void reportNotes(const Sink& sink, std::ostream& err);
