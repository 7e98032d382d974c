#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Which file something is: its device and inode numbers, the same for every
// name and every open descriptor of one file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

struct stat;

// The identity in what stat or fstat reported.
FileIdentity identityOf(const struct stat& info);
// The file path names now, following symbolic links; none when nothing is there.
std::optional<FileIdentity> identityOfPath(const std::string& path);
// The file the open descriptor fd is open on; none when fd is not open.
std::optional<FileIdentity> identityOfDescriptor(int fd);
// The file the program's standard output is open on; none when it is closed.
std::optional<FileIdentity> identityOfStandardOutput();
