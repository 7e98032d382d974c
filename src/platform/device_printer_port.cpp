#include "platform/device_printer_port.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes collected before they are written out in one system call.
constexpr std::size_t kBlockSize = 8192;
// Flags for a device: it must exist already, and it must not become the
// controlling terminal when it happens to be one.
constexpr int kDeviceFlags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
// Flags for a file: made afresh for every label.
constexpr int kFileFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
// A new file may be read and written by everyone the umask allows.
constexpr mode_t kFileMode = 0666;

}  // namespace

DevicePrinterPort::DevicePrinterPort(std::string destination, PathKind kind)
    : destination_(std::move(destination)), kind_(kind) {}

DevicePrinterPort::~DevicePrinterPort() {
    // Like a stream closed without a check: the bytes still go out, a failure goes unheard.
    if (finished_) return;
    flush();
    int ignored = 0;
    close(ignored);
}

void DevicePrinterPort::write(const char* bytes, std::size_t size) {
    // After a failure, a failed open included, nothing more is tried: the first error stands.
    if (size == 0 || !error_.empty()) return;
    if (fd_ < 0 && !open()) return;
    buffer_.append(bytes, size);
    if (buffer_.size() >= kBlockSize) flush();
}

bool DevicePrinterPort::finish() {
    if (finished_) return error_.empty();
    finished_ = true;
    flush();
    int errorNumber = 0;
    if (!close(errorNumber)) fail("cannot write to", errorNumber);
    return error_.empty();
}

const std::string& DevicePrinterPort::error() const { return error_; }

std::vector<FileIdentity> DevicePrinterPort::destinationFiles() const {
    if (kind_ == PathKind::standardOutput) {
        struct stat info {};
        if (::fstat(STDOUT_FILENO, &info) != 0) return {};
        return {identityOf(info)};
    }
    const std::optional<FileIdentity> file = identityOfPath(destination_);
    return file ? std::vector<FileIdentity>{*file} : std::vector<FileIdentity>{};
}

bool DevicePrinterPort::open() {
    if (kind_ == PathKind::standardOutput) {
        // A copy of the descriptor, so that closing the port checks the last
        // write without closing standard output itself.
        fd_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        if (fd_ >= 0) return true;
        fail("cannot open", errno);
        return false;
    }
    const int flags = kind_ == PathKind::device ? kDeviceFlags : kFileFlags;
    do {
        fd_ = ::open(destination_.c_str(), flags, kFileMode);  // the mode only matters with O_CREAT
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        fail("cannot open", errno);
        return false;
    }
    return true;
}

void DevicePrinterPort::flush() {
    std::size_t done = 0;
    while (fd_ >= 0 && error_.empty() && done < buffer_.size()) {
        const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written == 0) {
            // A device that takes nothing without saying why; waiting would hang the run.
            fail("cannot write to", EIO);
        } else if (errno != EINTR) {
            fail("cannot write to", errno);
        }
    }
    buffer_.clear();
}

void DevicePrinterPort::fail(const char* action, int errorNumber) {
    if (!error_.empty()) return;
    const std::string what = kind_ == PathKind::standardOutput ? "standard output" : "printer " + destination_;
    error_ = std::string(action) + " " + what + ": " + std::strerror(errorNumber);
}

bool DevicePrinterPort::close(int& errorNumber) {
    if (fd_ < 0) return true;
    // Linux releases the descriptor even when close is interrupted, so it is never retried.
    const int result = ::close(fd_);
    fd_ = -1;
    if (result == 0 || errno == EINTR) return true;
    errorNumber = errno;
    return false;
}
