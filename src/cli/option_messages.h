#pragma once

#include <getopt.h>

#include <string>

// Why getopt_long refused the word it has just read, as one line in the
// program's own words: "option '--dpi' needs an argument" when it returned
// ':' (getopt's opterr off, the short options starting with ':'), else
// "option '--crop' takes no argument" or "unknown option '-x'". argv and
// longOptions are what getopt_long was given; optind and optopt are read as
// it left them. A long option is named as written, up to any '=' in it.
std::string refusedOption(int result, char** argv, const option* longOptions);
