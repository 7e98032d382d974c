#pragma once

#include <cstddef>
#include <optional>

#include "platform/file_descriptor.h"
#include "platform/file_identity.h"
#include "platform/side_file_source.h"

// The bytes of an open descriptor, read block by block to its end, and the
// file they come from.
class DescriptorSource : public ByteSource {
public:
    // Reads owned's descriptor and closes it with the object; identity is its file (none: no file).
    DescriptorSource(FileDescriptor owned, std::optional<FileIdentity> identity);
    // Reads borrowed and leaves it open (standard input); identity is its file (none: no file).
    DescriptorSource(int borrowed, std::optional<FileIdentity> identity);

    // Reads at most capacity (> 0) bytes into buffer, retrying an interrupted read.
    ReadResult read(char* buffer, std::size_t capacity) override;
    // The file given at the start.
    std::optional<FileIdentity> identity() const override { return identity_; }

private:
    FileDescriptor owned_;
    int fd_;
    std::optional<FileIdentity> identity_;
};
