/*
 * Starts a command in a child process with its standard streams on pipes and returns its output,
 * errors and status; the scratch-folder fixture builds on this. runProgram puts the binary's path
 * before the arguments and hands over to runCommand. There the child arranges its descriptors,
 * folder and environment before exec, while the parent feeds input and collects both outputs in
 * one poll loop until both close or the deadline passes, then reaps the child. Setup failures
 * handled in the child surface as exit status 126, a failed exec as 127.
 */
#include "e2e/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "support/full_device.h"

namespace {

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// In the child: makes fd what kind says, unless it is the usual pipe; a
// full device is made in dir (where none can be made, the system's is used).
void setUp(int fd, Descriptor kind, const std::string& dir) {
    switch (kind) {
    case Descriptor::pipe:
        break;
    case Descriptor::closed:
        close(fd);
        break;
    case Descriptor::full: {
        int full = openFullDevice(dir);
        if (full < 0) full = open("/dev/full", O_WRONLY);
        if (full < 0 || dup2(full, fd) < 0) _exit(126);
        // If fd was closed before, open may return fd itself; dup2 then changes nothing, and
        // closing full would undo the setup.
        if (full != fd) close(full);
        break;
    }
    case Descriptor::brokenPipe: {
        int ends[2];
        // dup2 closes fd first, which may be the reading end itself.
        if (pipe(ends) != 0 || dup2(ends[1], fd) < 0) _exit(126);
        // Leaves fd as the only writing end, with no reader. For descriptor 3, closed beforehand,
        // pipe may return 3 for reading and 4 for writing: dup2 replaces 3 with the writing end,
        // and the loop closes just 4.
        for (const int end : ends) if (end != fd) close(end);
        break;
    }
    }
}

long long nowMillis() {
    // The monotonic clock keeps the deadline steady when the system time is changed.
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// write(2) with SIGPIPE held back: a program that ends before reading all its
// input gives EPIPE here instead of ending the test program.
ssize_t writeHoldingSigpipe(int fd, const char* bytes, std::size_t size) {
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const ssize_t n = write(fd, bytes, size);
    const int writeError = errno;
    if (n < 0 && writeError == EPIPE) {
        // The blocked SIGPIPE is still pending, and restoring the mask would deliver it. A zero
        // timeout takes it off without waiting.
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = writeError;
    return n;
}

}  // namespace

ProgramResult runProgram(const std::string& dir, const std::vector<std::string>& args, const std::string& input,
                         int timeoutSeconds, const std::vector<std::string>& environment,
                         const Descriptors& descriptors) {
    std::vector<std::string> command{CASSFOLD_BINARY};
    command.insert(command.end(), args.begin(), args.end());
    return runCommand(dir, command, input, timeoutSeconds, environment, descriptors);
}

ProgramResult runCommand(const std::string& dir, const std::vector<std::string>& command, const std::string& input,
                         int timeoutSeconds, const std::vector<std::string>& environment,
                         const Descriptors& descriptors) {
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");

    std::vector<std::string> argvStrings = command;
    std::vector<char*> argv;
    // exec wants writable char pointers. They point into argvStrings, which must not change from
    // here on.
    for (std::string& a : argvStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(inPipe[0], STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        // The originals must go once duplicated. If the child kept inPipe[1], it would hold its
        // own input open and never see end of file.
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
        close(3);
        setUp(3, descriptors.fd3, dir);
        setUp(STDIN_FILENO, descriptors.in, dir);
        setUp(STDOUT_FILENO, descriptors.out, dir);
        setUp(STDERR_FILENO, descriptors.err, dir);
        if (chdir(dir.c_str()) != 0) _exit(126);
        for (const std::string& variable : environment) {
            const std::size_t equals = variable.find('=');
            setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held the writing ends of the output pipes, its reads would never reach end
    // of file and each run would last until the deadline.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    // A blocking write of more than the pipe can hold would stall here while the child waits for
    // its own output to be drained.
    setNonBlocking(inPipe[1]);

    // Feed input and drain both outputs together, so neither side blocks.
    ProgramResult result;
    std::size_t written = 0;
    int inFd = inPipe[1];
    if (input.empty()) { close(inFd); inFd = -1; }
    int openOutputs = 2;
    const long long deadline = nowMillis() + timeoutSeconds * 1000LL;
    bool timedOut = false;
    while (openOutputs > 0) {
        const long long left = deadline - nowMillis();
        if (left <= 0) { timedOut = true; break; }
        pollfd fds[3] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}, {inFd, POLLOUT, 0}};
        poll(fds, inFd >= 0 ? 3 : 2, static_cast<int>(left));
        for (int i = 0; i < 2; ++i) {
            // A closed writing end may be reported as POLLHUP without POLLIN; the read below then
            // returns 0 and the output is counted as finished.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EAGAIN) {
                close(fds[i].fd);
                (i == 0 ? outPipe[0] : errPipe[0]) = -1;
                --openOutputs;
            }
        }
        if (inFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = writeHoldingSigpipe(inFd, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // The program has stopped reading, so the rest of the input is treated as sent and the
            // pipe is closed below.
            if (n < 0 && errno != EAGAIN) written = input.size();
            if (written == input.size()) { close(inFd); inFd = -1; }
        }
    }
    if (timedOut) kill(pid, SIGKILL);
    for (int fd : {inFd, outPipe[0], errPipe[0]}) if (fd >= 0) close(fd);

    int status = 0;
    waitpid(pid, &status, 0);
    // A run killed at the deadline gives 128 + 9 = 137, which can't be mistaken for the 0 or 1 of
    // a normal end.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

std::string readFile(const std::string& path, bool* exists) {
    std::ifstream in(path, std::ios::binary);
    if (exists) *exists = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

void ScratchTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::create_directories(CASSFOLD_SCRATCH_DIR);
    // Parameterised tests have slashes in their names; the folder must not.
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    std::string pattern = std::string(CASSFOLD_SCRATCH_DIR) + "/" + name + ".XXXXXX";
    // mkdtemp replaces the X characters in place, so the buffer must be writable and afterwards
    // holds the real folder name, unique to each run.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
}

void ScratchTest::TearDown() {
    if (HasFailure()) {
        std::cerr << "scratch folder kept: " << dir_ << "\n";
    } else {
        std::filesystem::remove_all(dir_);
    }
}

std::string ScratchTest::file(const std::string& name, const std::string& text) const {
    writeFile(path(name), text);
    return name;
}
