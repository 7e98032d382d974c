#pragma once

#include "platform/console.h"
#include "platform/printer_port.h"

// Version of the program, written in the banner and by --version.
constexpr double kVersion = 1.2;

// Runs the whole job once: banner, side files (named by argv[1] and argv[2],
// argv[0] being the program's name), preview, confirmation (skipped when
// answerYes), printing. Returns the exit status; every failure has been
// reported on the console's error stream, except the too-long titles, whose
// message belongs to the dialogue.
int runCassfold(int argc, char** argv, bool answerYes, Console& console, PrinterPort& printer);
