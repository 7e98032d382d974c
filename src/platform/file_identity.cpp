/*
 * Reduces what stat and fstat report to a device and inode pair, so that a path and an open
 * descriptor can be compared; a failed call gives no identity.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

FileIdentity identityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<FileIdentity> identityOfPath(const std::string& path) {
    struct stat info {};
    // stat rather than lstat, so a dangling link gives none.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return identityOf(info);
}

std::optional<FileIdentity> identityOfDescriptor(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return identityOf(info);
}

std::optional<FileIdentity> identityOfStandardOutput() { return identityOfDescriptor(STDOUT_FILENO); }
