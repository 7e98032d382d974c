#pragma once

#include "platform/side_file_source.h"

// Side files from the file system, read with open(2) and read(2).
class PosixSideFileSource : public SideFileSource {
public:
    // Opens name read-only; nullptr for an empty name, a name that cannot be
    // opened, or a directory (which POSIX lets one open but which holds no lines).
    std::unique_ptr<ByteSource> open(const std::string& name) override;
};
