#include "platform/process.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"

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

namespace {

// The process ID text names, or 0 when it is not one.
pid_t processId(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value <= 0 || static_cast<pid_t>(value) != value) return 0;
    return static_cast<pid_t>(value);
}

}  // namespace

void endWithParent() {
    const char* named = std::getenv(kParentVariable);
    if (named == nullptr) return;
    const pid_t parent = processId(named);
    // Nothing this program starts is its child in that sense.
    ::unsetenv(kParentVariable);
    if (parent == 0) return;
    // The kernel sends the signal when the parent ends, SIGKILL included.
    // A parent that ended before this call is not waited for: this process
    // has a new parent then, and ends at once.
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) return;
    if (::getppid() == parent) return;
    // Not the parent: either it has ended (this process was handed to
    // another), or the variable names some other process that is there,
    // which must not end this run without a word: it is not watched.
    if (::kill(parent, 0) == 0 || errno == EPERM) {
        ::prctl(PR_SET_PDEATHSIG, 0);
        return;
    }
    ::raise(SIGTERM);
}

namespace {

// Where Linux shows the running executable as a symbolic link.
constexpr const char* kSelfExecutable = "/proc/self/exe";

}  // namespace

std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink(kSelfExecutable, path, sizeof path);
    // A full buffer may be a cut path, which must not be mistaken for the real one.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return "";
    const std::string executable(path, static_cast<std::size_t>(length));
    const std::size_t slash = executable.rfind('/');
    return slash == std::string::npos ? "" : executable.substr(0, slash);
}

std::string findExecutable(const std::string& name, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        const std::string path = folder + "/" + name;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}

extern char** environ;

namespace {

// Runs the program file open as fd; returns why not.
ProgramReplacement runChecked(int fd, const std::string& path, const std::vector<std::string>& arguments) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {ModuleLoad::unusable, path, std::strerror(errno)};
    if (!S_ISREG(info.st_mode)) return {ModuleLoad::unusable, path, "not a regular file"};
    if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) return {ModuleLoad::unusable, path, "not executable"};
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::fexecve(fd, argv.data(), environ);
    return {ModuleLoad::unusable, path, std::strerror(errno)};
}

}  // namespace

ProgramReplacement replaceProcess(const std::vector<std::string>& paths, const std::vector<std::string>& arguments) {
    for (const std::string& path : paths) {
        // Closed on exec: the new program does not inherit its own file.
        const std::expected<FileDescriptor, int> opened = openDescriptor(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (!opened && opened.error() == ENOENT) continue;
        if (!opened) return {ModuleLoad::unusable, path, std::strerror(opened.error())};
        return runChecked(opened->get(), path, arguments);
    }
    return {ModuleLoad::missing, "", ""};
}

WaitClock::Duration SteadyWaitClock::now() {
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyWaitClock::sleepFor(Duration wait) {
    if (wait > Duration::zero()) std::this_thread::sleep_for(wait);
}
