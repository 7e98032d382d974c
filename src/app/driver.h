#pragma once

#include <span>
#include <string>
#include <string_view>

#include "input/side_file_decoder.h"
#include "platform/console.h"
#include "platform/printer_port.h"
#include "platform/side_file_source.h"

// Runs the whole job once: banner, side files (named by sideFiles[0] and
// sideFiles[1], or asked for, and read as charset says), preview,
// confirmation (skipped when answerYes), printing. Stops before the preview
// on a read error or when the printer's destination is one of the side files
// read, and before printing when the dialogue could not be written. A
// non-empty notice goes to the error stream as one line just before the
// preview. Returns the exit status; every failure has been reported on the
// console's error stream, except the too-long titles, whose message belongs
// to the dialogue. A side file with characters the label cannot show gets
// one warning there.
int runCassfold(std::span<const std::string> sideFiles, bool answerYes, Charset charset, SideFileSource& files,
                Console& console, PrinterPort& printer, std::string_view notice = {});
