#pragma once

#include <expected>
#include <string>

#include "platform/file_descriptor.h"
#include "platform/signal_cleanup.h"

// How the file is written before it has its name.
enum class TemporaryFile {
    // Where the file system can, a file without any name (O_TMPFILE), which
    // nothing can leave behind, not even SIGKILL; else a hidden named file.
    unnamedWherePossible,
    // Always a hidden file ".NAME.XXXXXX" beside the name.
    named,
};

// A file that appears under its name only whole: written into a temporary
// file in the same folder (so the rename never crosses file systems) and
// renamed over the name on commit. A symbolic link to a regular file stays a
// link: the file it leads to is the one replaced. A replaced file keeps its
// permission bits (never set-user-ID or set-group-ID ones), and its owner
// where the process may set it; a file no one may write is not replaced.
// Destroyed without a commit, it removes the temporary file and leaves the
// name as it was; so does a signal that ends the program (see SignalCleanup).
class AtomicFile {
public:
    // A file for path; nothing is created yet.
    explicit AtomicFile(std::string path, TemporaryFile temporary = TemporaryFile::unnamedWherePossible);
    // Removes the temporary file unless committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file and gives its descriptor to write to; why
    // not, as the system says it, otherwise ("Is a directory" for a path that
    // ends in a slash).
    std::expected<FileDescriptor, std::string> create();
    // Gives the temporary file, written (its descriptor may be closed), the
    // mode (and owner) of the file it replaces, or the mode a new file gets
    // under the umask, and renames it over the name; why not otherwise, with
    // the temporary file removed.
    std::expected<void, std::string> commit();
    // As commit, but keeps the file replaced under a hidden name beside it
    // until settle or undo.
    std::expected<void, std::string> commitKeepingOld();
    // Puts the file under its name only where nothing is there, not even a
    // dangling link ("File exists" otherwise): two writers never both win.
    std::expected<void, std::string> commitNew();
    // After a commit: puts back the file kept by commitKeepingOld, or removes
    // the file put in place where there was none before.
    void undo();
    // After a commit: removes the file kept by commitKeepingOld; undo then does nothing.
    void settle();
    // Removes the temporary file, if there is one.
    void discard();

private:
    // Gives the unnamed file a hidden name beside the target, for the rename; 0 or the errno.
    int nameUnnamed();
    // Keeps a hidden named temporary file; why not otherwise.
    std::expected<FileDescriptor, std::string> createNamed(const std::string& folder, const std::string& name);
    // Names the temporary file and gives it the mode it gets in place; 0 or the errno.
    int prepare(const struct stat* replaced);

    std::string path_;
    TemporaryFile temporary_;
    std::string target_;        // the file renamed over: path_, or the regular file a symbolic link at path_ leads to
    FileDescriptor unnamed_;    // a descriptor of the unnamed file, of its own, while it has no name
    std::string temporaryPath_; // the hidden name of the temporary file, while it has one
    CleanupMark mark_;          // that name
    std::string placed_;        // the name the file was put under by a commit, until settled
    std::string keptPath_;      // the hidden name of the replaced file kept by commitKeepingOld
};
