#include "platform/whole_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "platform/standard_streams.h"

namespace {

constexpr std::size_t kBlockSize = 65536;
constexpr const char* kStandardInputLabel = "standard input";

}  // namespace

Expected<std::string> readWholeFile(const std::string& path) {
    const bool standardInput = path == kStandardStreamName;
    const std::string label = standardInput ? kStandardInputLabel : path;
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int reason = errno;
        return Unexpected("cannot read " + label + ": " + std::strerror(reason));
    }
    std::string bytes;
    char block[kBlockSize];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // A directory opens but cannot be read (EISDIR), and lands here.
            const int reason = errno;
            if (!standardInput) ::close(fd);
            return Unexpected("cannot read " + label + ": " + std::strerror(reason));
        }
        if (got == 0) break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    if (!standardInput) ::close(fd);
    return bytes;
}
