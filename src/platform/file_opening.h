#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include <sys/types.h>

#include "platform/file_descriptor.h"

// How a path is opened for writing.
enum class WriteOpening {
    existing,  // it must exist already (a device); never created or truncated
    created,   // created when missing; an existing file keeps its bytes until written over or cut
};

// path opened with the open(2) flags (and mode, when they create it), tried
// again when a signal interrupts; the errno of the failure otherwise.
std::expected<FileDescriptor, int> openDescriptor(const std::string& path, int flags, mode_t mode = 0);
// The path opened for writing as how says, closed on exec and never becoming
// the controlling terminal; why not, as the system says it, otherwise.
std::expected<FileDescriptor, std::string> openForWriting(const std::string& path, WriteOpening how);
// Cuts the regular file open on fd to its first length bytes when it is
// longer; a shorter file, or anything that is not a regular file, is left as
// it is. Why not, as the system says it, otherwise.
std::expected<void, std::string> cutAfter(int fd, std::uint64_t length);
// A descriptor of its own for the program's standard output, so closing it
// checks the last write without closing standard output; why not otherwise.
std::expected<FileDescriptor, std::string> duplicateStandardOutput();
// Whether anything is at path; a dangling symbolic link counts as nothing.
bool pathExists(const std::string& path);
// Whether path would be a new file in the device folder /dev (or below it),
// where only devices belong: nothing is there yet, and its folder is /dev
// once symbolic links are followed.
bool wouldBeNewInDeviceFolder(const std::string& path);
// Whether path names an existing file that is not a regular file or a folder
// (a device, a pipe, a socket), following symbolic links.
bool isSpecialFile(const std::string& path);
