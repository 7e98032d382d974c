/*
 * Reads a named file or standard input to its end through one descriptor, giving a failed open and
 * a failed read the same form of message.
 */
#include "platform/whole_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "platform/descriptor_reading.h"
#include "platform/standard_streams.h"

namespace {

constexpr const char* kStandardInputLabel = "standard input";

}  // namespace

Expected<std::string> readWholeFile(const std::string& path) {
    const bool standardInput = path == kStandardStreamName;
    const std::string label = standardInput ? kStandardInputLabel : path;
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Saved first, since building the message allocates and may change errno.
        const int reason = errno;
        return Unexpected("cannot read " + label + ": " + std::strerror(reason));
    }
    // A directory opens but cannot be read (EISDIR).
    Expected<std::string> bytes = readDescriptorToEnd(fd);
    // Closed before the result is checked, so a failed read leaks no descriptor; standard input
    // was not opened here and stays open.
    if (!standardInput) ::close(fd);
    if (!bytes) return Unexpected("cannot read " + label + ": " + bytes.error());
    return bytes;
}
