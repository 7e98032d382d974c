#pragma once

#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "platform/descriptor_reading.h"
#include "platform/file_identity.h"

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
using OpenedSideFile = std::expected<std::unique_ptr<ByteSource>, std::string>;

// Opens side files by the names the user gives.
class SideFileSource {
public:
    virtual ~SideFileSource() = default;
    // The bytes of the file called name, or why it cannot be opened for
    // reading: missing (also an empty name), unreadable, a directory.
    virtual OpenedSideFile open(const std::string& name) = 0;
};
