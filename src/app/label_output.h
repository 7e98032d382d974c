#pragma once
// The sink cassfold's label or cards go to: printer, queue, document or several.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/run_settings.h"
#include "output/sink.h"

// The program that renders a label or a card into a document, found next to cassfold.
constexpr const char* kRendererName = "cassfold-render";

// The port the output settings ask for: the printer (-P, or /dev/lp0 when
// nothing is named), the queue (-d), the document (-o), or the printer or
// queue and the document together; or why there cannot be one, as one line
// (an unknown format, the renderer missing, no private folder). A document in escp format is the
// printer bytes in a file; any other goes through the renderer, cropped to
// the label with cut marks, in the look asked for (clean when none is).
// A rendered document gets the printer's correction that correctionArguments
// chooses, told on err when it cannot.
std::expected<std::unique_ptr<Sink>, std::string> makeLabelPort(const OutputSettings& output, std::ostream& err);

// The port that draws cards as settings.card asks: the renderer, run once
// with --card, reads tape text from it and writes the document (-o) or
// hands a PDF to the queue (-d with --format=pdf); or why there cannot be
// one, as one line.
std::expected<std::unique_ptr<Sink>, std::string> makeCardPort(const RunSettings& settings, std::ostream& err);

// The drawing program's options for the printer's correction of a rendered
// document: the one of --printer-profile, else (for a document that goes to
// a named queue, toQueue) the queue's, when printers.ini holds it; none with
// --no-correction. A printers.ini that cannot be read or is malformed, and
// a --printer-profile it does not hold, are told on err as one line, and
// the document is drawn without correction.
std::vector<std::string> correctionArguments(const OutputSettings& output, bool toQueue, std::ostream& err);

// The PNG of the label's printer bytes (or, for a card, of the tape text)
// input, as the document would be drawn, at a resolution for a screen;
// why not otherwise, as one line.
std::expected<std::string, std::string> renderPicture(const RunSettings& settings, std::string_view input);

// Passes on what a port said on the way (a drawing program's warnings), once
// it has ended, one line each on err as cassfold's own.
void reportNotes(const Sink& sink, std::ostream& err);
