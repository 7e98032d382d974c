#pragma once
// Side files opened by the names the user gives, behind one interface, and their real implementation.

#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/files.h"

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

// Side files from the file system, read with open(2) and read(2).
class PosixSideFileSource : public SideFileSource {
public:
    // A source of files only: "-" is a file by that name.
    PosixSideFileSource() = default;
    // A source where "-" is standardInput (see takeStandardInput), served once.
    explicit PosixSideFileSource(FileDescriptor standardInput)
        : standardInput_(std::move(standardInput)), takesDash_(true) {}

    // Opens name read-only; the system's reason for an empty name (as for a
    // missing file), a name that cannot be opened, or a directory ("Is a
    // directory": POSIX lets one open it, but it holds no lines).
    OpenedSideFile open(const std::string& name) override;

private:
    FileDescriptor standardInput_;
    bool takesDash_ = false;
};
