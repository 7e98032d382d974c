#pragma once
// The cassfold command line: its options, parsed into run settings, and its usage text.

#include <expected>
#include <string>

#include "app/run_settings.h"

// What the command line asks for.
struct Options {
    RunSettings run;       // the job
    bool help = false;     // show the usage text
    bool version = false;  // show the version
};

// Reads the options and positional arguments of argv (argc words, the
// program's name first), or gives a one-line reason why the command line is
// wrong: an unknown option, a missing option argument, a --charset value
// that is not one of auto, utf-8, cp437, latin1 and cp1252, a --tape value that is
// no tape length, a --look value that is not clean or dots, or options that
// cannot go together.
std::expected<Options, std::string> parseOptions(int argc, char** argv);
// The --help text.
std::string usageText();
