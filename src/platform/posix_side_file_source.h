#pragma once

#include "platform/side_file_source.h"

// Side files from the file system, read with open(2) and read(2).
class PosixSideFileSource : public SideFileSource {
public:
    // Opens name read-only; no bytes for an empty name (ENOENT), a name that
    // cannot be opened (open's errno), or a directory (EISDIR: POSIX lets one
    // open it, but it holds no lines).
    OpenedSideFile open(const std::string& name) override;
};
