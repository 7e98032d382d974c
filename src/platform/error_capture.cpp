#include "platform/error_capture.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/files.h"

namespace {

constexpr std::size_t kBlockSize = 4096;
// What is kept of a library's messages; the rest is dropped.
constexpr std::size_t kMostCaptured = 65536;

}  // namespace

DescriptorErrorCapture::~DescriptorErrorCapture() { stop(); }

bool DescriptorErrorCapture::start() {
    if (capture_ >= 0) return true;
    capture_ = memfd_create("cassfold-messages", MFD_CLOEXEC);
    if (capture_ < 0) return false;
    // Text buffered earlier goes to the old destination, not into the capture.
    std::fflush(stderr);
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ < 0 || dup2(capture_, STDERR_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        ::close(capture_);
        saved_ = capture_ = -1;
        return false;
    }
    return true;
}

std::string DescriptorErrorCapture::stop() {
    if (capture_ < 0) return {};
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    std::string text;
    char block[kBlockSize];
    // The duplicate on standard error shares this file's offset, left after the last byte written,
    // so reading without a rewind would find nothing.
    if (lseek(capture_, 0, SEEK_SET) == 0) {
        while (text.size() < kMostCaptured) {
            const ReadResult got = readDescriptor(capture_, block, sizeof block);
            if (!got || *got == 0) break;
            text.append(block, *got);
        }
    }
    ::close(capture_);
    saved_ = capture_ = -1;
    return text;
}
