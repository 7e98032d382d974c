#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_identity.h"
#include "text/expected.h"

// What one read gave: how many bytes it read, 0 at the end of the source; or
// why it failed, as the system says it ("Input/output error").
using ReadResult = Expected<std::size_t>;

// Reads at most capacity bytes from the open descriptor fd, retrying when a
// signal interrupts the read.
ReadResult readDescriptor(int fd, char* buffer, std::size_t capacity);

// The raw bytes of one opened side file, read block by block from its start.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads at most capacity (> 0) bytes into buffer.
    virtual ReadResult read(char* buffer, std::size_t capacity) = 0;
    // The file the bytes come from; none when they come from no file.
    virtual std::optional<FileIdentity> identity() const { return std::nullopt; }
};

// An opened side file, or why it could not be opened, as the system says it
// ("No such file or directory").
using OpenedSideFile = Expected<std::unique_ptr<ByteSource>>;

// Opens side files by the names the user gives.
class SideFileSource {
public:
    virtual ~SideFileSource() = default;
    // The bytes of the file called name, or why it cannot be opened for
    // reading: missing (also an empty name), unreadable, a directory.
    virtual OpenedSideFile open(const std::string& name) = 0;
};
