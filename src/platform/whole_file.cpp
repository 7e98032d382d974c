/*
 * Turns a path into a descriptor, turns away named inputs that are not regular files, and leaves
 * the reading and the size limit to readDescriptorToEnd. Failures come back as text naming the
 * input. A descriptor opened here is closed on every return, while standard input stays open.
 */
#include "platform/whole_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/descriptor_reading.h"
#include "platform/standard_streams.h"

namespace {

constexpr const char* kStandardInputLabel = "standard input";
constexpr const char* kNotRegular = "not a regular file";

}  // namespace

std::expected<std::string, std::string> readWholeFile(const std::string& path, std::size_t most) {
    const bool standardInput = path == kStandardStreamName;
    const std::string label = standardInput ? kStandardInputLabel : path;
    // Without waiting: opening a FIFO for reading would wait for a writer.
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Saved first, because building the message may change errno.
        const int reason = errno;
        return std::unexpected("cannot read " + label + ": " + std::strerror(reason));
    }
    struct stat status {};
    // Standard input skips this check, so a pipe works there; if fstat fails, the read still goes
    // ahead.
    if (!standardInput && ::fstat(fd, &status) == 0 && !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::unexpected("cannot read " + label + ": " + (S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : kNotRegular));
    }
    std::expected<std::string, std::string> bytes = readDescriptorToEnd(fd, most);
    if (!standardInput) ::close(fd);
    if (!bytes) return std::unexpected("cannot read " + label + ": " + bytes.error());
    return bytes;
}
