/*
 * Repeats an interrupted read(2) and turns other failures into text; readDescriptorToEnd calls
 * that single read until it gives 0 bytes.
 */
#include "platform/descriptor_reading.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

// Bytes asked for by one read of a whole descriptor.
constexpr std::size_t kBlockSize = 65536;

}  // namespace

ReadResult readDescriptor(int fd, char* buffer, std::size_t capacity) {
    ssize_t got = 0;
    do {
        got = ::read(fd, buffer, capacity);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return Unexpected(std::string(std::strerror(errno)));
    return static_cast<std::size_t>(got);
}

Expected<std::string> readDescriptorToEnd(int fd) {
    std::string bytes;
    char block[kBlockSize];
    for (;;) {
        const ReadResult got = readDescriptor(fd, block, sizeof block);
        // A failure part-way gives only the reason; the bytes gathered so far are dropped.
        if (!got) return Unexpected(got.error());
        if (*got == 0) return bytes;
        bytes.append(block, *got);
    }
}
