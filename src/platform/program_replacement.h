#pragma once

#include <string>
#include <vector>

#include "platform/loadable_module.h"

// Why the running program could not be replaced by another one.
struct ProgramReplacement {
    ModuleLoad result = ModuleLoad::missing;  // missing: at none of the places; unusable: see reason
    std::string path;                         // the file that is there but cannot be run
    std::string reason;                       // one line for unusable
};

// Replaces the running process with the program at the first of paths that
// exists, run with arguments (its argv, the program name first) and the
// same environment and descriptors. The file is opened without blocking (a
// FIFO in its place cannot stall the run), must be a regular executable
// file, and is run through that very descriptor, so what runs is the file
// checked. Returns only when no program ran: none at any of the places, or
// the first one there cannot be run.
ProgramReplacement replaceProcess(const std::vector<std::string>& paths, const std::vector<std::string>& arguments);
