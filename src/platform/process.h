#pragma once
// Child processes, the program's own place on disk, a program run in its own place, the end with the parent, and time waited for.

#include <chrono>
#include <expected>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/files.h"
#include "platform/shared_object.h"
#include "platform/signals.h"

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

// The environment variable in which ChildProcess tells the program it starts
// its parent's process ID.
constexpr const char* kParentVariable = "CASSFOLD_PARENT_PID";

// When the environment names this process's parent (kParentVariable), asks
// the kernel to send this process SIGTERM when the parent ends, and sends it
// at once when the parent has ended already; the variable is taken out of
// the environment. Without the variable, with a value that is not a process
// ID, or one of a process that is there but not the parent, it does nothing.
void endWithParent();

// The folder holding the running program's executable, without a trailing
// slash, symbolic links resolved; empty when the system does not say.
std::string programFolder();
// The path of the first of folders that holds an executable file called
// name; empty when none does. Empty folders are passed over.
std::string findExecutable(const std::string& name, const std::vector<std::string>& folders);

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

// Time that can be waited for: what keeps requests to a web service apart.
class WaitClock {
public:
    using Duration = std::chrono::milliseconds;
    virtual ~WaitClock() = default;
    // The time now, on a clock that only goes forwards.
    virtual Duration now() = 0;
    // Returns after wait has passed.
    virtual void sleepFor(Duration wait) = 0;
};

// The system's steady clock, and sleeping for real.
class SteadyWaitClock : public WaitClock {
public:
    Duration now() override;
    void sleepFor(Duration wait) override;
};
