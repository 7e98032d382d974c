#pragma once
// Cards for many tapes in one run (--batch): the side files read as tapes and handed on as tape text.

#include <vector>

#include "app/run_settings.h"
#include "output/sink.h"
#include "platform/terminal.h"
#include "tape/side_file_source.h"
#include "tape/tape.h"

// Reads every side file of settings as one tape (see readTape), without
// dialogue, and writes them all as tape text to sink, which draws them;
// a tape that cannot be read is named on the console's error stream with
// its reason, and then nothing is written. Returns the exit status.
int runCardBatch(const RunSettings& settings, SideFileSource& files, Console& console, Sink& sink);

// Writes tapes as tape text to sink and finishes it; a failure to deliver
// them is reported on the console's error stream. Tape text past
// document::kMostTapeText is refused with one line, and nothing is written.
// Returns the exit status.
int sendTapes(const std::vector<document::Tape>& tapes, Console& console, Sink& sink);
