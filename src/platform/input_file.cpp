#include "platform/input_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_descriptor.h"
#include "platform/file_opening.h"
#include "platform/standard_streams.h"

namespace {

constexpr const char* kStandardInputLabel = "standard input";

// A descriptor read to its end; owned (and closed with the object) unless it is standard input.
class DescriptorSource : public ByteSource {
public:
    DescriptorSource(int fd, FileDescriptor owned) : fd_(fd), owned_(std::move(owned)) {
        struct stat info {};
        if (fstat(fd_, &info) == 0) identity_ = identityOf(info);
    }

    ReadResult read(char* buffer, std::size_t capacity) override {
        return readDescriptor(fd_, buffer, capacity);
    }

    std::optional<FileIdentity> identity() const override { return identity_; }

private:
    int fd_;
    FileDescriptor owned_;
    std::optional<FileIdentity> identity_;
};

}  // namespace

Expected<std::unique_ptr<ByteSource>> openInputFile(const std::string& path) {
    if (path == kStandardStreamName) {
        return std::unique_ptr<ByteSource>(std::make_unique<DescriptorSource>(STDIN_FILENO, FileDescriptor()));
    }
    Expected<FileDescriptor, int> opened = openDescriptor(path, O_RDONLY | O_CLOEXEC);
    if (!opened) return Unexpected(std::string(std::strerror(opened.error())));
    const int fd = opened->get();
    return std::unique_ptr<ByteSource>(std::make_unique<DescriptorSource>(fd, std::move(*opened)));
}

std::string inputFileLabel(const std::string& path) { return path == kStandardStreamName ? kStandardInputLabel : path; }
