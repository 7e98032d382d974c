#include "platform/descriptor_writer.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <pthread.h>
#include <unistd.h>

namespace {

// How a write of a whole block went: the errno of its failure (0: none) and
// how many bytes the descriptor took before it.
struct BlockWritten {
    int failure = 0;
    std::size_t taken = 0;
};

// Writes all of bytes to fd. SIGPIPE is held back meanwhile, so a reader that
// has gone shows as EPIPE here instead of ending the program, whatever the
// signal's disposition.
BlockWritten writeAll(WriteCall call, int fd, std::string_view bytes) {
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    int failure = 0;
    const std::size_t size = bytes.size();
    while (!bytes.empty()) {
        const ssize_t written = call(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written == 0) {
            // Nothing taken and no reason given; waiting would hang the run.
            failure = EIO;
            break;
        } else if (errno != EINTR) {
            failure = errno;
            break;
        }
    }
    if (failure == EPIPE && !sigismember(&previous, SIGPIPE)) {
        // The SIGPIPE that EPIPE raised is pending while held back; take it
        // before letting signals through again.
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return {failure, size - bytes.size()};
}

}  // namespace

ssize_t systemWrite(int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); }

DescriptorWriter::DescriptorWriter(std::size_t blockSize, WriteCall call) : blockSize_(blockSize), call_(call) {}

DescriptorWriter::~DescriptorWriter() { flush(); }

void DescriptorWriter::own(FileDescriptor fd) {
    owned_ = std::move(fd);
    fd_ = owned_.get();
}

void DescriptorWriter::borrow(int fd) {
    owned_ = FileDescriptor();
    fd_ = fd;
}

void DescriptorWriter::write(std::string_view bytes) {
    if (errorNumber_ != 0) return;
    held_.append(bytes);
    if (held_.size() >= blockSize_ && fd_ >= 0) flush();
}

bool DescriptorWriter::flush() {
    if (errorNumber_ == 0 && fd_ >= 0 && !held_.empty()) {
        const BlockWritten block = writeAll(call_, fd_, held_);
        written_ += block.taken;
        fail(block.failure);
    }
    if (errorNumber_ != 0 || fd_ >= 0) held_.clear();
    return errorNumber_ == 0;
}

bool DescriptorWriter::close() {
    flush();
    fail(owned_.close());
    fd_ = -1;
    held_.clear();
    return errorNumber_ == 0;
}

void DescriptorWriter::fail(int errorNumber) {
    if (errorNumber_ == 0) errorNumber_ = errorNumber;
    if (errorNumber_ != 0) held_.clear();
}

std::string DescriptorWriter::reason() const {
    return errorNumber_ == 0 ? std::string() : std::strerror(errorNumber_);
}

bool DescriptorWriter::readerGone() const { return errorNumber_ == EPIPE; }

void DescriptorWriter::drop() {
    held_.clear();
    owned_ = FileDescriptor();
    fd_ = -1;
}
