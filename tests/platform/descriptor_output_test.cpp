/*
 * Drives DescriptorOutputBuffer through a std::ostream into a pipe, a full device and a closed
 * descriptor. The tests pin down when bytes are written, how the two ControlBytes modes treat
 * control characters and that an error stays recorded. In the pipe tests the buffer lives in an
 * inner block, so it is gone before written() closes the descriptor it used.
 */
#include "platform/file_writing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/full_device.h"
#include "support/temporary_folder.h"

namespace {

// A pipe whose reading end the test drains once the writing side is done.
class PipeOutput : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe(ends_), 0); }
    void TearDown() override {
        for (const int fd : ends_) if (fd >= 0) close(fd);
    }

    int writeEnd() const { return ends_[1]; }
    // Everything written so far; the pipe holds it, as the texts here are small.
    std::string written() {
        // The read loop below ends only when no writing end is left open. The -1 then keeps
        // TearDown from closing the same number twice.
        close(ends_[1]);
        ends_[1] = -1;
        std::string bytes;
        char buffer[256];
        for (ssize_t got; (got = read(ends_[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
        return bytes;
    }

private:
    int ends_[2] = {-1, -1};
};

TEST_F(PipeOutput, HoldsBytesUntilAFlushThenWritesThemAsGiven) {
    // The length is given because a plain C string would stop at the first NUL. The 13 bytes are 7
    // for the banner line, 4 for the escape sequence, the NUL written out and the literal's own
    // terminator.
    const std::string text = std::string("banner\n\033[2J\0", 13) + "\n";
    {
        DescriptorOutputBuffer buffer(writeEnd(), ControlBytes::passed);
        std::ostream out(&buffer);
        out << text;
        out.flush();
        EXPECT_TRUE(out.good());
        EXPECT_EQ(buffer.errorNumber(), 0);
    }
    EXPECT_EQ(written(), text);
}

TEST_F(PipeOutput, BlocksBeyondTheBufferArriveWholeAndInOrder) {
    std::string text;
    // Running numbers make a lost, repeated or swapped block show up in the comparison.
    for (std::size_t i = 0; text.size() < 3 * DescriptorOutputBuffer::kBlockSize; ++i) text += std::to_string(i) + ",";
    {
        DescriptorOutputBuffer buffer(writeEnd(), ControlBytes::passed);
        // Nothing flushes this stream, so what is left after the last full block has to go out
        // when the buffer is destroyed.
        std::ostream out(&buffer);
        // A pipe holds 64 KiB, more than this text, so nobody needs to read meanwhile.
        for (const char c : text) out << c;
    }
    EXPECT_EQ(written(), text);
}

TEST_F(PipeOutput, ShownSafeEscapesEachLineAndKeepsLineEnds) {
    {
        DescriptorOutputBuffer buffer(writeEnd(), ControlBytes::shownSafe);
        std::ostream out(&buffer);
        // Escape, tab and bell each become a backslash and three octal digits, as tab gives \011,
        // while newlines pass unchanged.
        out << "cassfold: will not print over side file x\033[2J.txt\n" << "second\tline\n" << std::flush;
        out << "no line end \007" << std::flush;
    }
    EXPECT_EQ(written(), "cassfold: will not print over side file x\\033[2J.txt\nsecond\\011line\nno line end \\007");
}

using DescriptorOutputDeviceTest = TemporaryFolderTest;

TEST_F(DescriptorOutputDeviceTest, FirstWriteErrorIsKeptAndTheStreamGoesBad) {
    const std::string full = makeFullDevice(dir_);
    if (full.empty()) GTEST_SKIP() << "no device node can be made here";
    const int fd = open(full.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    {
        DescriptorOutputBuffer buffer(fd, ControlBytes::passed);
        std::ostream out(&buffer);
        out << "preview";
        EXPECT_EQ(buffer.errorNumber(), 0) << "nothing is written before a flush";
        out.flush();
        EXPECT_EQ(buffer.errorNumber(), ENOSPC);
        EXPECT_TRUE(out.bad());
        // This resets only the stream's state. The buffer keeps its error number, so the next
        // flush turns the stream bad again.
        out.clear();
        out << "more" << std::flush;
        EXPECT_EQ(buffer.errorNumber(), ENOSPC);
        EXPECT_TRUE(out.bad());
    }
    close(fd);
}

TEST(DescriptorOutputTest, ClosedDescriptorIsAWriteError) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    close(ends[1]);
    // The number just closed stands for an unusable descriptor; opening anything in between could
    // give the same number out again.
    DescriptorOutputBuffer buffer(ends[1], ControlBytes::passed);
    std::ostream out(&buffer);
    out << "x" << std::flush;
    EXPECT_EQ(buffer.errorNumber(), EBADF);
}

}  // namespace
