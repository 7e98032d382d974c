#pragma once
// The programs' messages for options getopt refuses and for values an option does not take.

#include <getopt.h>

#include <string>
#include <string_view>

// Why getopt_long refused the word it has just read, as one line in the
// program's own words: "option '--dpi' needs an argument" when it returned
// ':' (getopt's opterr off, the short options starting with ':'), else
// "option '--crop' takes no argument" or "unknown option '-x'". argv and
// longOptions are what getopt_long was given; optind and optopt are read as
// it left them. A long option is named as written, up to any '=' in it.
std::string refusedOption(int result, char** argv, const option* longOptions);
// Why option (as "--pins") refused the value given, for a user who has to
// learn what it takes: "option '--pins' takes 9 or 24, not '12'".
std::string refusedValue(std::string_view option, std::string_view takes, std::string_view given);
