#pragma once
// The whole cassfold run: side files, preview, question and printing, given its settings.

#include <string_view>

#include "app/run_settings.h"
#include "output/sink.h"
#include "platform/terminal.h"
#include "tape/side_file_source.h"

// Runs the whole job settings asks for once: banner, side files (the ones
// named, or asked for, read as its charset says), preview, confirmation
// (skipped when it answers yes), printing to sink. Stops before the preview
// on a read error or when the printer's destination is one of the side files
// read, and before printing when the dialogue could not be written. A
// non-empty notice goes to the error stream as one line just before the
// preview. Returns the exit status; every failure has been reported on the
// console's error stream, except the too-long titles, whose message belongs
// to the dialogue. A side file with characters the label cannot show gets
// one warning there. With a tape length, the preview says how the sides'
// times fit it, and a side that runs over gets a warning before the preview.
// When the label was also rendered to a document (-o, not standard output)
// and the dialogue is a terminal, one last line says where it went.
int runCassfold(const RunSettings& settings, SideFileSource& files, Console& console, Sink& sink,
                std::string_view notice = {});
