#pragma once
// How cassfold names itself in its messages.

#include "app/cli/program.h"
#include "app/cli/reporter.h"

// Reports the program's failures and warnings, as "cassfold: ...".
constexpr Reporter kReporter("cassfold");
