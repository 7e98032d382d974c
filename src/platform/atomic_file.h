#pragma once

#include <string>

#include "platform/file_descriptor.h"
#include "platform/signal_cleanup.h"
#include "text/expected.h"

// A file that appears under its name only whole: written into a hidden
// temporary file in the same folder (so the rename never crosses file
// systems) and renamed over the name on commit. A symbolic link to a
// regular file stays a link: the file it leads to is the one replaced. A
// replaced file keeps its mode, and its owner where the process may set it.
// Destroyed without a commit, it removes the temporary file and leaves the
// name as it was; so does a signal that ends the program (see SignalCleanup).
class AtomicFile {
public:
    // A file for path; nothing is created yet.
    explicit AtomicFile(std::string path);
    // Removes the temporary file unless committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file and gives its descriptor to write to; why
    // not, as the system says it, otherwise ("Is a directory" for a path that
    // ends in a slash).
    Expected<FileDescriptor> create();
    // Gives the temporary file, written and closed, the mode (and owner) of
    // the file it replaces, or the mode a new file gets under the umask, and
    // renames it over the name; why not otherwise, with the temporary file
    // removed.
    Expected<void> commit();
    // Removes the temporary file, if there is one.
    void discard();

private:
    std::string path_;
    std::string target_;  // the file renamed over: path_, or the regular file a symbolic link at path_ leads to
    std::string temporaryPath_;
    CleanupMark mark_;  // the temporary file, while there is one
};
