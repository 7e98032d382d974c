#pragma once

#include "app/cli/reporter.h"

// Exit statuses of the program.
constexpr int kExitSuccess = 0;  // label printed, or the user declined it
constexpr int kExitFailure = 1;  // the label could not be made or printed
constexpr int kExitUsage = 2;    // the command line was wrong

// Reports the program's failures and warnings, as "cassfold: ...".
constexpr Reporter kReporter("cassfold");
