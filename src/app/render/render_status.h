#pragma once

#include "app/cli/program.h"
#include "app/cli/reporter.h"

// Reports cassfold-render's failures and warnings, as "cassfold-render: ...".
constexpr Reporter kRenderReporter("cassfold-render");
