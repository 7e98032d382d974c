#include "platform/child_process.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr std::size_t kMessageBlock = 4096;

// The two ends of a new pipe, both closed on exec; 0 or the errno of the failure.
int makePipe(FileDescriptor& reading, FileDescriptor& writing) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return errno;
    reading = FileDescriptor(ends[0]);
    writing = FileDescriptor(ends[1]);
    return 0;
}

}  // namespace

ChildProcess::~ChildProcess() {
    if (running()) wait();
}

Expected<void> ChildProcess::start(const std::string& program, const std::vector<std::string>& arguments) {
    FileDescriptor childInput;
    FileDescriptor childMessages;
    if (const int failure = makePipe(childInput, input_); failure != 0) return Unexpected(std::string(std::strerror(failure)));
    if (const int failure = makePipe(messages_, childMessages); failure != 0) {
        input_ = FileDescriptor();
        return Unexpected(std::string(std::strerror(failure)));
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // dup2 onto the standard descriptors clears their close-on-exec flag;
    // every other descriptor of ours is closed on exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childInput.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, childMessages.get(), STDERR_FILENO);
    pid_t child = -1;
    const int failure = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        input_ = FileDescriptor();
        messages_ = FileDescriptor();
        return Unexpected(std::string(std::strerror(failure)));
    }
    child_ = child;
    return {};
}

ChildEnd ChildProcess::wait() {
    ChildEnd end;
    if (!running()) return end;
    input_ = FileDescriptor();
    char block[kMessageBlock];
    for (;;) {
        const ssize_t got = ::read(messages_.get(), block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        end.said.append(block, static_cast<std::size_t>(got));
    }
    messages_ = FileDescriptor();
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    end.exited = WIFEXITED(status);
    end.status = end.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return end;
}

void ChildProcess::stop() {
    if (!running()) return;
    ::kill(child_, SIGTERM);
    wait();
}
