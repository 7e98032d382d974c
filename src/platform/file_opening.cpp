#include "platform/file_opening.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the system keeps its devices.
constexpr const char* kDeviceFolder = "/dev";

constexpr int kCommonFlags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
// A new file may be read and written by everyone the umask allows.
constexpr mode_t kFileMode = 0666;

}  // namespace

std::expected<FileDescriptor, int> openDescriptor(const std::string& path, int flags, mode_t mode) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return std::unexpected(errno);
    return FileDescriptor(fd);
}

std::expected<FileDescriptor, std::string> openForWriting(const std::string& path, WriteOpening how) {
    // No O_TRUNC: on ext4, a file truncated to nothing and written again is
    // flushed to the disk when it is closed, its guard for files replaced so,
    // which made that close cost more than the rest of a print run. The
    // writer cuts the file after its last byte instead (cutAfter).
    const int flags = how == WriteOpening::existing ? kCommonFlags : kCommonFlags | O_CREAT;
    // The mode only matters with O_CREAT.
    std::expected<FileDescriptor, int> opened = openDescriptor(path, flags, kFileMode);
    if (!opened) return std::unexpected(std::string(std::strerror(opened.error())));
    return std::move(*opened);
}

std::expected<void, std::string> cutAfter(int fd, std::uint64_t length) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::unexpected(std::string(std::strerror(errno)));
    if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) <= length) return {};
    int result = 0;
    do {
        result = ::ftruncate(fd, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    if (result != 0) return std::unexpected(std::string(std::strerror(errno)));
    return {};
}

std::expected<FileDescriptor, std::string> duplicateStandardOutput() {
    const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return std::unexpected(std::string(std::strerror(errno)));
    return FileDescriptor(fd);
}

bool pathExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool isSpecialFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

bool wouldBeNewInDeviceFolder(const std::string& path) {
    if (pathExists(path)) return false;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    char* resolved = ::realpath(folder.c_str(), nullptr);
    if (resolved == nullptr) return false;
    const std::string real = resolved;
    std::free(resolved);
    return real == kDeviceFolder || real.rfind(std::string(kDeviceFolder) + "/", 0) == 0;
}
