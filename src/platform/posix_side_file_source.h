#pragma once

#include "platform/side_file_source.h"

// Side files from the file system, read with open(2) and read(2).
class PosixSideFileSource : public SideFileSource {
public:
    // Opens name read-only; the system's reason for an empty name (as for a
    // missing file), a name that cannot be opened, or a directory ("Is a
    // directory": POSIX lets one open it, but it holds no lines).
    OpenedSideFile open(const std::string& name) override;
};
