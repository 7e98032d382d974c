#pragma once

#include <utility>

#include "platform/file_descriptor.h"
#include "platform/side_file_source.h"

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
