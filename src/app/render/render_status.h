#pragma once

#include "app/cli/reporter.h"

// Exit statuses of cassfold-render and of the programs it hands its runs to.
constexpr int kRenderSuccess = 0;  // the document was written
constexpr int kRenderFailure = 1;  // unreadable input, unknown format, output not made or written
constexpr int kRenderUsage = 2;    // the command line was wrong

// Reports cassfold-render's failures and warnings, as "cassfold-render: ...".
constexpr Reporter kRenderReporter("cassfold-render");
