#pragma once
// The exit statuses every program ends with, and the one frame around each program's main.

#include <functional>
#include <iosfwd>

#include "app/cli/reporter.h"

// What a program's exit status says (the README and the manual pages give
// each program's cases).
enum ExitStatus : int {
    kExitSuccess = 0,  // the work was done, or the user declined it
    kExitFailure = 1,  // the work could not be done
    kExitUsage = 2,    // the command line was wrong
};

// Runs body, the whole of a program's main, and returns its exit status. No
// exception leaves it: running out of memory, or anything else body throws,
// ends the run with one line from reporter on err and kExitFailure.
int runProgram(const Reporter& reporter, std::ostream& err, const std::function<int()>& body);
