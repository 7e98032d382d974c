#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_identity.h"

// How one read from a byte source went.
enum class ReadStatus {
    data,   // at least one byte was read
    end,    // the source has no more bytes
    error,  // the read failed; errorNumber says why
};

// What one read gave: the status, the bytes read (only with data), the errno value (only with error).
struct ReadResult {
    ReadStatus status = ReadStatus::end;
    std::size_t size = 0;
    int errorNumber = 0;
};

// The raw bytes of one opened side file, read block by block from its start.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads at most capacity (> 0) bytes into buffer.
    virtual ReadResult read(char* buffer, std::size_t capacity) = 0;
    // The file the bytes come from; none when they come from no file.
    virtual std::optional<FileIdentity> identity() const { return std::nullopt; }
};

// Opens side files by the names the user gives.
class SideFileSource {
public:
    virtual ~SideFileSource() = default;
    // The bytes of the file called name, or nullptr when it cannot be opened
    // for reading: missing, unreadable, a directory, or an empty name.
    virtual std::unique_ptr<ByteSource> open(const std::string& name) = 0;
};
