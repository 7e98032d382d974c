#pragma once

#include <string>

// The folder holding the running program's executable, without a trailing
// slash, symbolic links resolved; empty when the system does not say.
std::string programFolder();
