#include "platform/file_descriptor.h"

#include <cerrno>

#include <unistd.h>

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

int FileDescriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

int FileDescriptor::close() {
    if (fd_ < 0) return 0;
    const int result = ::close(release());
    // Retrying an interrupted close could close a descriptor another part
    // of the program has just been given.
    if (result == 0 || errno == EINTR) return 0;
    return errno;
}
