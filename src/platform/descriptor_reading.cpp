#include "platform/descriptor_reading.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

// Bytes asked for by one read of a whole descriptor.
constexpr std::size_t kBlockSize = 65536;
constexpr std::size_t kMebibyte = std::size_t{1} << 20;

}  // namespace

ReadResult readDescriptor(int fd, char* buffer, std::size_t capacity) {
    ssize_t got = 0;
    do {
        got = ::read(fd, buffer, capacity);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return std::unexpected(std::string(std::strerror(errno)));
    return static_cast<std::size_t>(got);
}

std::expected<std::string, std::string> readDescriptorToEnd(int fd, std::size_t most) {
    std::string bytes;
    char block[kBlockSize];
    for (;;) {
        const ReadResult got = readDescriptor(fd, block, sizeof block);
        if (!got) return std::unexpected(got.error());
        if (*got == 0) return bytes;
        // Checked as the bytes come, so that an endless source ends the read, not the memory.
        if (*got > most - bytes.size()) return std::unexpected("larger than " + byteCount(most));
        bytes.append(block, *got);
    }
}

std::string byteCount(std::size_t bytes) {
    if (bytes != 0 && bytes % kMebibyte == 0) return std::to_string(bytes / kMebibyte) + " MiB";
    return std::to_string(bytes) + " bytes";
}
