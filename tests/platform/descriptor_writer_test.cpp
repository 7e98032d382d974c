#include "platform/file_writing.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/files.h"

namespace {

// What the stand-in for write(2) does on each call, in order: take at most
// `take` bytes, or fail with `error` (take < 0); past the end of the script it
// takes everything.
struct Step {
    ssize_t take;
    int error = 0;
};

// The script and what the stand-in was given; a plain function pointer cannot
// carry state, so the one test running at a time sets these.
std::vector<Step> script;
std::size_t calls = 0;
std::string delivered;

ssize_t scriptedWrite(int, const void* bytes, std::size_t size) {
    const Step step = calls < script.size() ? script[calls] : Step{static_cast<ssize_t>(size)};
    ++calls;
    if (step.take < 0) {
        errno = step.error;
        return -1;
    }
    const std::size_t taken = std::min(size, static_cast<std::size_t>(step.take));
    delivered.append(static_cast<const char*>(bytes), taken);
    return static_cast<ssize_t>(taken);
}

constexpr int kAnyDescriptor = 99;

TEST(DescriptorWriter, OneWriteLoopForEveryAnswerTheSystemGives) {
    struct Case {
        const char* name;
        std::vector<Step> script;
        int error;               // errno kept after "abcdefgh" and a flush
        std::string delivered;   // what reached the descriptor
        std::size_t callsAfter;  // calls once a later write and flush are tried too
    };
    const Case cases[] = {
        {"every byte at once", {}, 0, "abcdefghij", 2},
        {"short writes are continued", {{3}, {1}, {2}}, 0, "abcdefghij", 5},
        {"interrupted writes are tried again", {{-1, EINTR}, {-1, EINTR}}, 0, "abcdefghij", 4},
        {"a write that takes nothing is EIO", {{2}, {0}}, EIO, "ab", 2},
        {"a failure sticks", {{-1, ENOSPC}}, ENOSPC, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script = c.script;
        calls = 0;
        delivered.clear();
        DescriptorWriter writer(1024, scriptedWrite);
        writer.borrow(kAnyDescriptor);
        writer.write("abcdefgh");
        EXPECT_EQ(writer.flush(), c.error == 0);
        EXPECT_EQ(writer.errorNumber(), c.error);
        writer.write("ij");
        EXPECT_EQ(writer.flush(), c.error == 0);
        EXPECT_EQ(delivered, c.delivered);
        EXPECT_EQ(writer.written(), c.delivered.size()) << "every byte the descriptor took, and no other";
        EXPECT_EQ(calls, c.callsAfter) << "nothing is tried after a failure";
        EXPECT_EQ(writer.held(), 0u);
    }
}

TEST(DescriptorWriter, BytesAreHeldUntilABlockGathersOrAFlush) {
    script.clear();
    calls = 0;
    delivered.clear();
    DescriptorWriter writer(4, scriptedWrite);
    writer.write("ab");  // no descriptor yet: kept
    writer.borrow(kAnyDescriptor);
    writer.write("c");
    EXPECT_EQ(calls, 0u);
    writer.write("de");
    EXPECT_EQ(delivered, "abcde");
    writer.write("f");
    EXPECT_EQ(writer.held(), 1u);
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(delivered, "abcdef");
}

// The two ends of a pipe.
struct Pipe {
    Pipe() {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        reading = FileDescriptor(ends[0]);
        writing = FileDescriptor(ends[1]);
    }
    FileDescriptor reading;
    FileDescriptor writing;
};

bool isOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

TEST(DescriptorWriter, AReaderThatHasGoneIsEpipeAndNoSignal) {
    Pipe pipe;
    pipe.reading = FileDescriptor();
    DescriptorWriter writer(16);
    writer.own(std::move(pipe.writing));
    writer.write("label");
    // SIGPIPE's default would end this test program here.
    EXPECT_FALSE(writer.flush());
    EXPECT_EQ(writer.errorNumber(), EPIPE);
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "no SIGPIPE left waiting";
}

TEST(DescriptorWriter, OwnedDescriptorsAreClosedBorrowedOnesLeftOpen) {
    Pipe pipe;
    const int borrowed = pipe.writing.get();
    {
        DescriptorWriter writer(16);
        writer.borrow(borrowed);
        writer.write("x");
        EXPECT_TRUE(writer.close());
    }
    EXPECT_TRUE(isOpen(borrowed));

    const int owned = pipe.writing.release();
    DescriptorWriter writer(16);
    writer.own(FileDescriptor(owned));
    writer.write("y");
    EXPECT_TRUE(writer.close());
    EXPECT_FALSE(isOpen(owned));
    char got[4] = {};
    EXPECT_EQ(read(pipe.reading.get(), got, sizeof got), 2);
    EXPECT_STREQ(got, "xy");
}

TEST(DescriptorWriter, AFailedCloseIsAFailedWrite) {
    Pipe pipe;
    const int fd = pipe.writing.release();
    DescriptorWriter writer(16);
    writer.own(FileDescriptor(fd));
    ASSERT_EQ(::close(fd), 0);  // behind the writer's back
    EXPECT_FALSE(writer.close());
    EXPECT_EQ(writer.errorNumber(), EBADF);
}

TEST(FileDescriptor, MovingHandsTheDescriptorOnAndClosesOnce) {
    Pipe pipe;
    const int fd = pipe.writing.get();
    FileDescriptor moved(std::move(pipe.writing));
    EXPECT_FALSE(pipe.writing.isOpen());
    EXPECT_EQ(moved.get(), fd);
    FileDescriptor other;
    other = std::move(moved);
    EXPECT_EQ(other.get(), fd);
    EXPECT_EQ(other.close(), 0);
    EXPECT_FALSE(isOpen(fd));
    EXPECT_EQ(other.close(), 0) << "closing nothing does nothing";
}

}  // namespace
