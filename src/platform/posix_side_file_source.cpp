/*
 * Turns a side-file name into a ByteSource that owns its descriptor: the held standard input or a
 * path opened read-only, both passing the same fstat check before they are wrapped.
 */
#include "platform/posix_side_file_source.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/descriptor_source.h"
#include "platform/file_opening.h"
#include "platform/standard_streams.h"

OpenedSideFile PosixSideFileSource::open(const std::string& name) {
    if (name.empty()) return std::unexpected(std::string(std::strerror(ENOENT)));
    std::expected<FileDescriptor, int> opened = FileDescriptor();
    if (takesDash_ && name == kStandardStreamName) {
        // A stream gives its bytes once; a second "-" would read nothing.
        if (!standardInput_.isOpen()) return std::unexpected(std::string("standard input is read once, as the first \"-\""));
        // Taken before the check below, so a directory on standard input uses up the one "-" too.
        opened = std::move(standardInput_);
    } else {
        opened = openDescriptor(name, O_RDONLY | O_CLOEXEC);
    }
    if (!opened) return std::unexpected(std::string(std::strerror(opened.error())));

    // Zeroed, so that when fstat fails S_ISDIR is false and errno is reported, not EISDIR.
    struct stat info {};
    if (fstat(opened->get(), &info) != 0 || S_ISDIR(info.st_mode)) {
        const int errorNumber = S_ISDIR(info.st_mode) ? EISDIR : errno;
        return std::unexpected(std::string(std::strerror(errorNumber)));
    }
    return std::unique_ptr<ByteSource>(std::make_unique<DescriptorSource>(std::move(*opened), identityOf(info)));
}
