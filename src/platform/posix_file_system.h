#pragma once

#include "platform/file_system.h"

// The real file system, through stat(2), open(2), opendir(3) and AtomicFile.
class PosixFileSystem : public FileSystem {
public:
    PathKind kind(const std::string& path) override;
    std::string describe(const std::string& path) override;
    Expected<std::string> read(const std::string& path) override;
    Expected<std::vector<FolderEntry>> list(const std::string& folder) override;
    Expected<std::unique_ptr<StagedFile>> stage(const std::string& path, std::string_view text) override;
};
