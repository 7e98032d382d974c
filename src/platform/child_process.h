#pragma once

#include <expected>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/file_descriptor.h"
#include "platform/signal_cleanup.h"

// How a child process ended, and what it said on its standard error.
struct ChildEnd {
    bool exited = false;  // it exited (else a signal ended it)
    int status = 0;       // its exit status when it exited, else the signal's number
    std::string said;     // everything it wrote to its standard error
};

// Another program run with its standard input and standard error on pipes
// to this one, started by posix_spawn: nothing of this program runs in the
// child, and a program that cannot be run is reported by start itself. It
// must read all its input before it fills its standard error; that keeps the
// two pipes from blocking each other. The child learns this program's
// process ID from its environment (see platform/parent_watch.h), so that it
// can end when this program ends, and while it runs a signal that ends this
// program ends it and waits for it first (see SignalCleanup).
class ChildProcess {
public:
    // A process not started yet.
    ChildProcess() = default;
    // Waits for a child that was started and not waited for, closing its input first.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts program (a path, not looked up in PATH) with arguments; why it
    // could not be started otherwise, as the system says it ("No such file or
    // directory" for a missing program).
    std::expected<void, std::string> start(const std::string& program, const std::vector<std::string>& arguments);
    // Whether a child was started and not yet waited for.
    bool running() const { return child_ > 0; }
    // Hands over the writing end of the child's standard input (once; later calls give none).
    FileDescriptor takeInput() { return std::move(input_); }
    // Closes the child's input if still held here, reads its standard error
    // to the end and waits for it to end.
    ChildEnd wait();
    // Ends a running child with SIGTERM and waits for it; its end is of no interest.
    void stop();

private:
    FileDescriptor input_;
    FileDescriptor messages_;
    pid_t child_ = -1;
    CleanupMark mark_;  // the child, while it runs
};
