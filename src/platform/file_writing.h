#pragma once
// Files written: the one write loop, output buffers on descriptors, files that appear whole, private folders.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <streambuf>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "platform/files.h"
#include "platform/signals.h"

// One write(2) call: the system's, or a test's stand-in that takes less.
using WriteCall = ssize_t (*)(int fd, const void* bytes, std::size_t size);

// The system's write(2).
ssize_t systemWrite(int fd, const void* bytes, std::size_t size);

// Bytes gathered into blocks and written to a descriptor by the program's one
// write loop: an interrupted write is tried again, a short one continued, a
// write that takes nothing fails with EIO (waiting for it would hang the run),
// and a reader that has gone gives EPIPE, never SIGPIPE. The first failure
// sticks: every later byte is dropped and every later flush fails.
class DescriptorWriter {
public:
    // Gathers blockSize bytes before it writes them with call; it has no
    // descriptor yet, and bytes given before it has one are kept.
    explicit DescriptorWriter(std::size_t blockSize, WriteCall call = systemWrite);
    // Writes out what is held, if it can, and closes an owned descriptor; a failure goes unheard.
    ~DescriptorWriter();
    DescriptorWriter(const DescriptorWriter&) = delete;
    DescriptorWriter& operator=(const DescriptorWriter&) = delete;

    // Writes to fd from now on, and closes it in close().
    void own(FileDescriptor fd);
    // Writes to fd from now on; fd stays open and is someone else's.
    void borrow(int fd);
    // Whether a descriptor was given.
    bool hasDescriptor() const { return fd_ >= 0; }
    // The descriptor given, or -1.
    int descriptor() const { return fd_; }

    // Adds bytes, writing a block out once one has gathered; dropped after a failure.
    void write(std::string_view bytes);
    // Writes out everything held; false when this or an earlier write failed.
    bool flush();
    // Flushes, then closes an owned descriptor (a failed close counts as a
    // failed write); false when anything failed. Nothing more is written after.
    bool close();
    // Forgets the held bytes and lets go of the descriptor, closing an owned
    // one without a word, for output that is abandoned.
    void drop();

    // The errno value of the first failure, or 0 while there has been none
    // (for the platform's own use; the reason below is for everyone).
    int errorNumber() const { return errorNumber_; }
    // Whether a write has failed.
    bool failed() const { return errorNumber_ != 0; }
    // The first failure as the system says it ("No space left on device"); empty while none.
    std::string reason() const;
    // Whether the first failure was that the reading end of a pipe has gone.
    bool readerGone() const;
    // How many bytes are held, not yet written.
    std::size_t held() const { return held_.size(); }
    // How many bytes the descriptors given have taken so far, those of a write that failed part-way included.
    std::uint64_t written() const { return written_; }

private:
    std::size_t blockSize_;
    WriteCall call_;
    std::string held_;
    FileDescriptor owned_;
    int fd_ = -1;
    int errorNumber_ = 0;
    std::uint64_t written_ = 0;

    // Records errorNumber (0: none) as the failure, unless one is recorded already.
    void fail(int errorNumber);
};

// What a DescriptorOutputBuffer does with the bytes it is given.
enum class ControlBytes {
    passed,     // every byte goes out as given
    shownSafe,  // each line goes out through shownOnTerminal; line ends stay
};

// A stream buffer that writes to a file descriptor and keeps the first write
// error: from then on every byte is dropped and the stream goes bad. Bytes
// are held until a flush or until a block has gathered.
class DescriptorOutputBuffer : public std::streambuf {
public:
    // Bytes gathered before they are written without a flush.
    static constexpr std::size_t kBlockSize = 4096;

    // Writes to fd, which stays open and is not owned.
    DescriptorOutputBuffer(int fd, ControlBytes controls);
    // Writes out what is held; a failure goes unheard.
    ~DescriptorOutputBuffer() override;
    DescriptorOutputBuffer(const DescriptorOutputBuffer&) = delete;
    DescriptorOutputBuffer& operator=(const DescriptorOutputBuffer&) = delete;

    // The errno value of the first failed write, or 0 while every write succeeded.
    int errorNumber() const { return writer_.errorNumber(); }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    // Writes out everything held; -1 when this or an earlier write failed.
    int sync() override;

private:
    // Writes the held bytes and forgets them; false on a failure, now or before.
    bool writeHeld();

    ControlBytes controls_;
    std::string held_;
    DescriptorWriter writer_;
};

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

// A fresh folder for temporary files that only this user can enter, made
// under TMPDIR (else /tmp), and removed with everything in it when the
// object goes, or when a signal ends the program (see SignalCleanup).
class PrivateFolder {
public:
    // Makes the folder; why it could not, as one line ("cannot make a
    // temporary folder in /tmp: Permission denied"), otherwise.
    static std::expected<PrivateFolder, std::string> make();
    // The same, made in the folder parent.
    static std::expected<PrivateFolder, std::string> make(const std::string& parent);
    // Removes the folder (see remove).
    ~PrivateFolder() { remove(); }
    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder& operator=(PrivateFolder&&) = delete;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // The path of file name inside the folder.
    std::string pathOf(const std::string& name) const;
    // Removes the folder with everything in it; does nothing the second time.
    void remove();

private:
    PrivateFolder(std::string path, CleanupMark mark) : path_(std::move(path)), mark_(std::move(mark)) {}

    std::string path_;
    CleanupMark mark_;
};

// Removes the folder path and everything in it, folders inside to a depth of
// kRemovalDepth, following no symbolic link (a link is removed, not what it
// leads to). Makes only async-signal-safe calls, so a signal handler may use
// it; what cannot be removed is left, and the folder with it.
void removeFolderWithContents(const char* path);

// How many folders deep removeFolderWithContents goes.
constexpr int kRemovalDepth = 8;
