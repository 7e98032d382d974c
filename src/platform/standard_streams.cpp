#include "platform/standard_streams.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kNullDevice = "/dev/null";
constexpr const char* kTerminalDevice = "/dev/tty";
constexpr int kStandardDescriptors[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};

bool isClosed(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

SecuredStreams secureStandardStreams() {
    SecuredStreams secured;
    for (const int fd : kStandardDescriptors) {
        if (!isClosed(fd)) continue;
        if (fd == STDOUT_FILENO) secured.outputWasClosed = true;
        // open takes the lowest free descriptor, which is fd, as every lower one is open by now.
        const int opened = open(kNullDevice, fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened != fd) {
            if (opened >= 0) close(opened);
            secured.setup = StreamsSetup::noDevNull;
            return secured;
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
    return secured;
}

FileDescriptor takeStandardInput() {
    FileDescriptor data(fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    if (!data.isOpen()) return data;
    int user = open(kTerminalDevice, O_RDONLY | O_CLOEXEC);
    if (user < 0) user = open(kNullDevice, O_RDONLY | O_CLOEXEC);
    // Without either, standard input stays the data, read by both: no worse than before.
    if (user >= 0) {
        dup2(user, STDIN_FILENO);
        close(user);
    }
    return data;
}
