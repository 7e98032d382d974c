#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "platform/file_descriptor.h"

// One write(2) call: the system's, or a test's stand-in that takes less.
using WriteCall = ssize_t (*)(int fd, const void* bytes, std::size_t size);

// The system's write(2).
ssize_t systemWrite(int fd, const void* bytes, std::size_t size);

// Bytes gathered into blocks and written to a descriptor by the program's one
// write loop: an interrupted write is tried again, a short one continued, a
// write that takes nothing fails with EIO (waiting for it would hang the run),
// and a reader that has gone gives EPIPE, never SIGPIPE. The first failure
// sticks: every later byte is dropped and every later flush fails.
class DescriptorWriter {
public:
    // Gathers blockSize bytes before it writes them with call; it has no
    // descriptor yet, and bytes given before it has one are kept.
    explicit DescriptorWriter(std::size_t blockSize, WriteCall call = systemWrite);
    // Writes out what is held, if it can, and closes an owned descriptor; a failure goes unheard.
    ~DescriptorWriter();
    DescriptorWriter(const DescriptorWriter&) = delete;
    DescriptorWriter& operator=(const DescriptorWriter&) = delete;

    // Writes to fd from now on, and closes it in close().
    void own(FileDescriptor fd);
    // Writes to fd from now on; fd stays open and is someone else's.
    void borrow(int fd);
    // Whether a descriptor was given.
    bool hasDescriptor() const { return fd_ >= 0; }
    // The descriptor given, or -1.
    int descriptor() const { return fd_; }

    // Adds bytes, writing a block out once one has gathered; dropped after a failure.
    void write(std::string_view bytes);
    // Writes out everything held; false when this or an earlier write failed.
    bool flush();
    // Flushes, then closes an owned descriptor (a failed close counts as a
    // failed write); false when anything failed. Nothing more is written after.
    bool close();
    // Forgets the held bytes and lets go of the descriptor, closing an owned
    // one without a word, for output that is abandoned.
    void drop();

    // The errno value of the first failure, or 0 while there has been none
    // (for the platform's own use; the reason below is for everyone).
    int errorNumber() const { return errorNumber_; }
    // Whether a write has failed.
    bool failed() const { return errorNumber_ != 0; }
    // The first failure as the system says it ("No space left on device"); empty while none.
    std::string reason() const;
    // Whether the first failure was that the reading end of a pipe has gone.
    bool readerGone() const;
    // How many bytes are held, not yet written.
    std::size_t held() const { return held_.size(); }
    // How many bytes the descriptors given have taken so far, those of a write that failed part-way included.
    std::uint64_t written() const { return written_; }

private:
    std::size_t blockSize_;
    WriteCall call_;
    std::string held_;
    FileDescriptor owned_;
    int fd_ = -1;
    int errorNumber_ = 0;
    std::uint64_t written_ = 0;

    // Records errorNumber (0: none) as the failure, unless one is recorded already.
    void fail(int errorNumber);
};
