#pragma once
// The files and folders the importer reads and writes, behind one interface, and their real implementation.

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

// What a path names.
enum class PathKind {
    missing,  // nothing, or a path that cannot be looked at (then `describe` says why)
    file,     // a regular file, or a link to one
    folder,   // a directory, or a link to one
    other,    // a device, pipe or socket
};

// One name in a folder, with what it names.
struct FolderEntry {
    std::string name;  // without the folder
    PathKind kind = PathKind::missing;  // of what a link leads to, for a link
    bool link = false;                  // whether the name is a symbolic link
    std::optional<FileIdentity> file;   // which file a regular file (or a link to one) is, where known
};

// How putting a staged file in place went.
enum class Placement {
    placed,  // the file is under its name
    exists,  // something was there already and replacing was not asked for
    failed,  // the file could not be put there
};

// What placing gave, with the reason for anything but placed ("cannot write
// out/a.txt: Permission denied").
struct PlaceOutcome {
    Placement placement = Placement::placed;
    std::string reason;
};

// A file written whole under a hidden name beside its own, not yet in place.
// Destroyed before it is placed, it leaves nothing; destroyed after, the
// file stays in place.
class StagedFile {
public:
    virtual ~StagedFile() = default;
    // Puts the file under its name. With replace, whatever file is there is
    // replaced and kept aside until the file is destroyed, for restore;
    // without, the file goes there only when nothing is under the name, not
    // even a dangling link, and never over one made meanwhile by another run.
    virtual PlaceOutcome place(bool replace) = 0;
    // After place: puts back the file that was there, or removes the new one
    // where there was none.
    virtual void restore() = 0;
};

// The files the importer reads and writes: reading whole files, listing
// folders, and writing new files whole, several together.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // What path names; a link is followed.
    virtual PathKind kind(const std::string& path) = 0;
    // Why path cannot be looked at or read, such as "No such file or directory".
    virtual std::string describe(const std::string& path) = 0;
    // The whole file at path, or why it cannot be read ("No such file or
    // directory", "Is a directory", "not a regular file" for a pipe or a
    // device, "larger than 16 MiB").
    virtual std::expected<std::string, std::string> read(const std::string& path) = 0;
    // The entries of folder, "." and ".." left out, in no particular order.
    virtual std::expected<std::vector<FolderEntry>, std::string> list(const std::string& folder) = 0;
    // Writes text whole as the file to go at path, not yet in place; a
    // failure leaves nothing and says why ("cannot write out/a.txt: No space
    // left on device").
    virtual std::expected<std::unique_ptr<StagedFile>, std::string> stage(const std::string& path, std::string_view text) = 0;
};

// The real file system, through stat(2), open(2), opendir(3) and AtomicFile.
class PosixFileSystem : public FileSystem {
public:
    PathKind kind(const std::string& path) override;
    std::string describe(const std::string& path) override;
    std::expected<std::string, std::string> read(const std::string& path) override;
    std::expected<std::vector<FolderEntry>, std::string> list(const std::string& folder) override;
    std::expected<std::unique_ptr<StagedFile>, std::string> stage(const std::string& path, std::string_view text) override;
};
