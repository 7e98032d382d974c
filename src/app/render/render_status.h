#pragma once
// How cassfold-render and its drawing programs name themselves in their messages.

#include "app/cli/program.h"
#include "app/cli/reporter.h"

// Reports cassfold-render's failures and warnings, as "cassfold-render: ...".
constexpr Reporter kRenderReporter("cassfold-render");
