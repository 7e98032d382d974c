/*
 * Declares the disk-backed FileSystem, which keeps no fields of its own between calls; read, list
 * and stage return std::expected, so a caller must check for the error string before using the
 * value.
 */
#pragma once

#include <expected>
#include <string>

#include "platform/file_system.h"

// The real file system, through stat(2), open(2), opendir(3) and AtomicFile.
class PosixFileSystem : public FileSystem {
public:
    PathKind kind(const std::string& path) override;
    std::string describe(const std::string& path) override;
    std::expected<std::string, std::string> read(const std::string& path) override;
    std::expected<std::vector<FolderEntry>, std::string> list(const std::string& folder) override;
    std::expected<std::unique_ptr<StagedFile>, std::string> stage(const std::string& path, std::string_view text) override;
};
