#pragma once

// The environment variable in which ChildProcess tells the program it starts
// its parent's process ID.
constexpr const char* kParentVariable = "CASSFOLD_PARENT_PID";

// When the environment names this process's parent (kParentVariable), asks
// the kernel to send this process SIGTERM when the parent ends, and sends it
// at once when the parent has ended already; the variable is taken out of
// the environment. Without the variable, or with a value that is not a
// process ID, it does nothing.
void endWithParent();
