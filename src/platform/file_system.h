#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/expected.h"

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
    PathKind kind = PathKind::missing;
};

// The files the importer reads and writes: reading whole files, listing
// folders, and writing new files whole.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // What path names; a link is followed.
    virtual PathKind kind(const std::string& path) = 0;
    // Why path cannot be looked at or read, such as "No such file or directory".
    virtual std::string describe(const std::string& path) = 0;
    // The whole file at path, or why it cannot be read ("No such file or directory", "Is a directory").
    virtual Expected<std::string> read(const std::string& path) = 0;
    // The entries of folder, "." and ".." left out, in no particular order.
    virtual Expected<std::vector<FolderEntry>> list(const std::string& folder) = 0;
    // Makes text the whole of the file at path, replacing what is there: it
    // appears only whole (a temporary file renamed into place), and a failure
    // leaves path as it was and says why ("cannot create out/a.txt: Permission denied").
    virtual Expected<void> writeWhole(const std::string& path, std::string_view text) = 0;
    // Removes the file at path; false when it could not be removed.
    virtual bool remove(const std::string& path) = 0;
};
