#include "platform/parent_watch.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>
#include <unistd.h>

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
    if (::getppid() != parent) ::raise(SIGTERM);
}
