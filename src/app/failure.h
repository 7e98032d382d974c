#pragma once

#include <iosfwd>
#include <string_view>

// Exit statuses of the program.
constexpr int kExitSuccess = 0;  // label printed, or the user declined it
constexpr int kExitFailure = 1;  // the label could not be made or printed
constexpr int kExitUsage = 2;    // the command line was wrong

// Writes "cassfold: " and message as one line to err.
void warn(std::ostream& err, std::string_view message);
// Writes "cassfold: " and message as one line to err and returns status.
int fail(std::ostream& err, std::string_view message, int status = kExitFailure);
