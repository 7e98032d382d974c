#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/side_file_decoder.h"

// Printer destination used when none is given: the first parallel port.
constexpr const char* kDefaultPrinter = "/dev/lp0";

// The -P or -o name that stands for standard output.
constexpr const char* kStandardOutput = "-";

// What the command line asks for.
struct Options {
    std::string printer = kDefaultPrinter;  // device or file that receives the label; "-" is standard output
    bool printerNamed = false;              // -P was given
    std::optional<std::string> queue;       // -d: the print queue instead (empty: the default queue)
    std::optional<std::string> output;      // -o: the document the label is rendered to; "-" is standard output
    std::string format;                     // --format: the document's format; empty: from -o's extension
    bool answerYes = false;                 // print without asking
    Charset charset = Charset::automatic;   // how side files are read
    bool help = false;                      // show the usage text
    bool version = false;                   // show the version
    std::vector<std::string> sideFiles;     // the positional arguments, side A first
    std::string error;                      // why the command line is wrong; empty when it is right
};

// Reads the options and positional arguments of argv (argc words, the
// program's name first); an unknown option or a missing option argument
// leaves a one-line reason in Options::error, as does a --charset value that
// is not one of auto, utf-8, cp437 and latin1.
Options parseOptions(int argc, char** argv);
// The --help text.
const char* usageText();
