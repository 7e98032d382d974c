#include "platform/helper_printer_port.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Bytes collected before one system call passes them on.
constexpr std::size_t kBlockSize = 65536;
// The status a child exits with when it could not run the helper, as a shell does.
constexpr int kCannotRun = 127;

// The part of path after its last slash.
std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The last line of text that has anything on it.
std::string lastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const std::size_t newline = text.rfind('\n');
    return newline == std::string::npos ? text : text.substr(newline + 1);
}

// Writes all of size bytes to fd with SIGPIPE held back, so that a helper
// that has gone away shows as EPIPE here instead of killing this program.
// Returns 0 or the errno of the failure.
int writeAll(int fd, const char* bytes, std::size_t size) {
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipeSignal, &previous);
    int failure = 0;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, bytes + done, size - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            failure = errno;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    if (failure == EPIPE) {
        // The signal that EPIPE raised is pending while blocked; take it before unblocking.
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return failure;
}

}  // namespace

HelperPrinterPort::HelperPrinterPort(std::string program, std::vector<std::string> arguments, std::string document)
    : program_(std::move(program)), arguments_(std::move(arguments)), document_(std::move(document)) {}

HelperPrinterPort::~HelperPrinterPort() {
    if (!finished_) finish();
}

void HelperPrinterPort::write(const char* bytes, std::size_t size) {
    if (size == 0 || !error_.empty() || finished_) return;
    if (child_ < 0 && !start()) return;
    buffer_.append(bytes, size);
    if (buffer_.size() >= kBlockSize) flush();
}

bool HelperPrinterPort::finish() {
    if (finished_) return error_.empty();
    finished_ = true;
    flush();
    wait();
    return error_.empty();
}

const std::string& HelperPrinterPort::error() const { return error_; }

std::vector<FileIdentity> HelperPrinterPort::destinationFiles() const {
    if (document_.empty()) return {};
    const std::optional<FileIdentity> file = identityOfPath(document_);
    return file ? std::vector<FileIdentity>{*file} : std::vector<FileIdentity>{};
}

bool HelperPrinterPort::start() {
    int input[2];
    int messages[2];
    if (pipe2(input, O_CLOEXEC) != 0) {
        fail("cannot run " + program_ + ": " + std::strerror(errno));
        return false;
    }
    if (pipe2(messages, O_CLOEXEC) != 0) {
        fail("cannot run " + program_ + ": " + std::strerror(errno));
        ::close(input[0]);
        ::close(input[1]);
        return false;
    }
    // Everything the child needs is made before fork, so the child only calls dup2, exec and write.
    std::vector<char*> argv;
    argv.push_back(program_.data());
    for (std::string& argument : arguments_) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string cannotRun = "cannot run " + program_ + ": ";

    child_ = fork();
    if (child_ == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(messages[1], STDERR_FILENO);
        execv(program_.c_str(), argv.data());
        const char* reason = std::strerror(errno);
        [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, cannotRun.data(), cannotRun.size());
        ignored = ::write(STDERR_FILENO, reason, std::strlen(reason));
        _exit(kCannotRun);
    }
    const int forkError = errno;
    ::close(input[0]);
    ::close(messages[1]);
    if (child_ < 0) {
        ::close(input[1]);
        ::close(messages[0]);
        fail("cannot run " + program_ + ": " + std::strerror(forkError));
        return false;
    }
    input_ = input[1];
    messages_ = messages[0];
    return true;
}

void HelperPrinterPort::flush() {
    if (input_ >= 0 && !buffer_.empty() && error_.empty()) {
        const int failure = writeAll(input_, buffer_.data(), buffer_.size());
        // A helper that stopped reading says why on its standard error; that reason is kept in wait.
        if (failure != 0 && failure != EPIPE) fail("cannot write to " + program_ + ": " + std::strerror(failure));
    }
    buffer_.clear();
}

void HelperPrinterPort::wait() {
    if (child_ < 0) return;
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    std::string said;
    char block[4096];
    for (;;) {
        const ssize_t got = ::read(messages_, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        said.append(block, static_cast<std::size_t>(got));
    }
    ::close(messages_);
    messages_ = -1;
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    std::string message = lastLine(said);
    const std::string prefix = baseName(program_) + ": ";
    if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
    if (message.empty()) {
        message = WIFSIGNALED(status) ? baseName(program_) + " was killed by signal " + std::to_string(WTERMSIG(status))
                                      : baseName(program_) + " failed with exit status " + std::to_string(WEXITSTATUS(status));
    }
    // A write failure seen first is the consequence; the helper's own reason is the cause.
    error_ = message;
}

void HelperPrinterPort::fail(const std::string& message) {
    if (error_.empty()) error_ = message;
}
