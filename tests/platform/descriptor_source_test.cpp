#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace {

// Whether fd is an open descriptor.
bool isOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

// A pipe holding text, its writing end closed: [0] reads text, then the end.
struct FilledPipe {
    int ends[2] = {-1, -1};
    explicit FilledPipe(const std::string& text) {
        EXPECT_EQ(pipe(ends), 0);
        EXPECT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(ends[1]);
    }
};

// Everything source gives, read in blocks of two bytes.
std::string readAll(ByteSource& source) {
    std::string text;
    char buffer[2];
    for (;;) {
        const ReadResult read = source.read(buffer, sizeof buffer);
        EXPECT_TRUE(read.has_value());
        if (!read || *read == 0) return text;
        text.append(buffer, *read);
    }
}

TEST(DescriptorSourceTest, ReadsToTheEndAndClosesOnlyWhatItOwns) {
    const FileIdentity file{7, 42};
    FilledPipe owned("abcde");
    {
        DescriptorSource source(FileDescriptor(owned.ends[0]), file);
        EXPECT_EQ(readAll(source), "abcde");
        EXPECT_EQ(source.identity(), file);
    }
    EXPECT_FALSE(isOpen(owned.ends[0]));

    FilledPipe borrowed("xyz");
    {
        DescriptorSource source(borrowed.ends[0], std::nullopt);
        EXPECT_EQ(readAll(source), "xyz");
        EXPECT_FALSE(source.identity().has_value());
    }
    EXPECT_TRUE(isOpen(borrowed.ends[0]));
    ::close(borrowed.ends[0]);
}

}  // namespace
