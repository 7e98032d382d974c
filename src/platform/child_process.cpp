#include "platform/child_process.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/descriptor_reading.h"
#include "platform/parent_watch.h"

extern char** environ;

namespace {

// The two ends of a new pipe, both closed on exec; 0 or the errno of the failure.
int makePipe(FileDescriptor& reading, FileDescriptor& writing) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return errno;
    reading = FileDescriptor(ends[0]);
    writing = FileDescriptor(ends[1]);
    return 0;
}

// This program's environment for the child, with the parent's process ID
// in place of any value inherited from further up.
std::vector<std::string> childEnvironment() {
    const std::string prefix = std::string(kParentVariable) + "=";
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string_view(*variable).rfind(prefix, 0) != 0) variables.emplace_back(*variable);
    }
    variables.push_back(prefix + std::to_string(::getpid()));
    return variables;
}

// The pointers exec wants, ending in a null pointer; valid while texts live.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::~ChildProcess() {
    if (running()) wait();
}

std::expected<void, std::string> ChildProcess::start(const std::string& program, const std::vector<std::string>& arguments) {
    FileDescriptor childInput;
    FileDescriptor childMessages;
    if (const int failure = makePipe(childInput, input_); failure != 0) return std::unexpected(std::string(std::strerror(failure)));
    if (const int failure = makePipe(messages_, childMessages); failure != 0) {
        input_ = FileDescriptor();
        return std::unexpected(std::string(std::strerror(failure)));
    }
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = childEnvironment();
    const std::vector<char*> argv = pointersTo(argumentTexts);
    const std::vector<char*> envp = pointersTo(environmentTexts);

    // dup2 onto the standard descriptors clears their close-on-exec flag;
    // every other descriptor of ours is closed on exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childInput.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, childMessages.get(), STDERR_FILENO);
    // The ending signals wait until the child is marked for the clean-up;
    // the child starts with the signal mask this program had.
    const EndingSignalsHeld held;
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &held.before());
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = -1;
    const int failure = posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        input_ = FileDescriptor();
        messages_ = FileDescriptor();
        return std::unexpected(std::string(std::strerror(failure)));
    }
    child_ = child;
    mark_ = CleanupMark::child(child);
    return {};
}

ChildEnd ChildProcess::wait() {
    ChildEnd end;
    if (!running()) return end;
    input_ = FileDescriptor();
    // A pipe that fails to read has nothing more to say.
    end.said = readDescriptorToEnd(messages_.get()).value_or(std::string());
    messages_ = FileDescriptor();
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    mark_.release();
    end.exited = WIFEXITED(status);
    end.status = end.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return end;
}

void ChildProcess::stop() {
    if (!running()) return;
    ::kill(child_, SIGTERM);
    wait();
}
