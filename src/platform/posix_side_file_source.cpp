#include "platform/posix_side_file_source.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_opening.h"

namespace {

// An open file descriptor, closed with the object.
class FileByteSource : public ByteSource {
public:
    FileByteSource(int fd, FileIdentity identity) : fd_(fd), identity_(identity) {}
    ~FileByteSource() override { ::close(fd_); }
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    ReadResult read(char* buffer, std::size_t capacity) override {
        return readDescriptor(fd_, buffer, capacity);
    }

    std::optional<FileIdentity> identity() const override { return identity_; }

private:
    int fd_;
    FileIdentity identity_;
};

}  // namespace

OpenedSideFile PosixSideFileSource::open(const std::string& name) {
    if (name.empty()) return Unexpected(std::string(std::strerror(ENOENT)));
    Expected<FileDescriptor, int> opened = openDescriptor(name, O_RDONLY | O_CLOEXEC);
    if (!opened) return Unexpected(std::string(std::strerror(opened.error())));

    struct stat info {};
    if (fstat(opened->get(), &info) != 0 || S_ISDIR(info.st_mode)) {
        const int errorNumber = S_ISDIR(info.st_mode) ? EISDIR : errno;
        return Unexpected(std::string(std::strerror(errorNumber)));
    }
    return std::unique_ptr<ByteSource>(std::make_unique<FileByteSource>(opened->release(), identityOf(info)));
}
