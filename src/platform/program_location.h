#pragma once

#include <string>
#include <vector>

// The folder holding the running program's executable, without a trailing
// slash, symbolic links resolved; empty when the system does not say.
std::string programFolder();
// The path of the first of folders that holds an executable file called
// name; empty when none does. Empty folders are passed over.
std::string findExecutable(const std::string& name, const std::vector<std::string>& folders);
