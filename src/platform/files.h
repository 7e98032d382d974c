#pragma once
// Files opened and read: owned descriptors, the files they are, the one open and read path, standard streams.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <sys/types.h>

// An open file descriptor that this object owns: closed when the object goes,
// handed on by moving, never copied. An object holding no descriptor holds -1.
class FileDescriptor {
public:
    // Holds no descriptor.
    FileDescriptor() = default;
    // Takes fd (-1 for none) to own.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    // Closes the descriptor, if any; a failure goes unheard.
    ~FileDescriptor() { close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // The descriptor, or -1.
    int get() const { return fd_; }
    // Whether a descriptor is held.
    bool isOpen() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it; -1 when none is held.
    int release();
    // Closes the descriptor now; 0, or the errno of a close that failed (an
    // interrupted close counts as done: Linux releases the descriptor anyway).
    // Holding none, it does nothing and gives 0.
    int close();

private:
    int fd_ = -1;
};

// Which file something is: its device and inode numbers, the same for every
// name and every open descriptor of one file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

struct stat;

// The identity in what stat or fstat reported.
FileIdentity identityOf(const struct stat& info);
// The file path names now, following symbolic links; none when nothing is there.
std::optional<FileIdentity> identityOfPath(const std::string& path);
// The file the open descriptor fd is open on; none when fd is not open.
std::optional<FileIdentity> identityOfDescriptor(int fd);
// The file the program's standard output is open on; none when it is closed.
std::optional<FileIdentity> identityOfStandardOutput();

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

// What one read gave: how many bytes it read, 0 at the end of the source; or
// why it failed, as the system says it ("Input/output error").
using ReadResult = std::expected<std::size_t, std::string>;

// Reads at most capacity bytes from the open descriptor fd, retrying when a
// signal interrupts the read. This is the one read loop of the program.
ReadResult readDescriptor(int fd, char* buffer, std::size_t capacity);


// "16 MiB" for 16 MiB, "1000 bytes" for a number that is no whole number of MiB.
std::string byteCount(std::size_t bytes);

// The raw bytes of one opened file, read block by block from its start.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads at most capacity (> 0) bytes into buffer.
    virtual ReadResult read(char* buffer, std::size_t capacity) = 0;
    // The file the bytes come from; none when they come from no file.
    virtual std::optional<FileIdentity> identity() const { return std::nullopt; }
};

// The bytes of an open descriptor, read block by block to its end, and the
// file they come from.
class DescriptorSource : public ByteSource {
public:
    // Reads owned's descriptor and closes it with the object; identity is its file (none: no file).
    DescriptorSource(FileDescriptor owned, std::optional<FileIdentity> identity);
    // Reads borrowed and leaves it open (standard input); identity is its file (none: no file).
    DescriptorSource(int borrowed, std::optional<FileIdentity> identity);

    // Reads at most capacity (> 0) bytes into buffer, retrying an interrupted read.
    ReadResult read(char* buffer, std::size_t capacity) override;
    // The file given at the start.
    std::optional<FileIdentity> identity() const override { return identity_; }

private:
    FileDescriptor owned_;
    int fd_;
    std::optional<FileIdentity> identity_;
};

// Everything left to read from source, to its end; why not, as the system
// says it ("Is a directory"), otherwise, or "larger than 16 MiB" when there
// is more than most bytes (16 MiB here).
std::expected<std::string, std::string> readToEnd(ByteSource& source,
                                                  std::size_t most = std::numeric_limits<std::size_t>::max());
// Everything left to read on the open descriptor fd, as readToEnd reads it.
std::expected<std::string, std::string> readDescriptorToEnd(int fd,
                                                            std::size_t most = std::numeric_limits<std::size_t>::max());

// What a file opened for reading may be.
enum class Readable {
    anyFile,      // whatever opens; a directory opens, and its first read fails with "Is a directory"
    notFolder,    // a directory is refused with "Is a directory"
    regularOnly,  // a regular file only: a directory is "Is a directory", anything else "not a regular file"
};

// The one way the program opens a file by name for reading: path ("-" is a
// name like any other) read in pieces, with the file it is; why not, as the
// system says it, otherwise. A FIFO opened as regularOnly is refused at
// once rather than waited on for a writer.
std::expected<std::unique_ptr<ByteSource>, std::string> openForReading(const std::string& path, Readable what);
// The descriptor opened, already open for reading, as a source that owns it,
// held to what openForReading holds a file to.
std::expected<std::unique_ptr<ByteSource>, std::string> sourceOf(FileDescriptor opened, Readable what);

// Opens the file at path for reading in pieces, however long it goes on;
// "-" is standard input, left open afterwards. Gives why not, as the system
// says it, when the file cannot be opened; a directory opens and fails its first read.
std::expected<std::unique_ptr<ByteSource>, std::string> openInputFile(const std::string& path);
// How the input file at path is called in messages: "standard input" for "-".
std::string inputFileLabel(const std::string& path);

// The bytes of the file at path, read to its end ("-" reads standard
// input), or why they could not be read: "cannot read NAME: REASON", for a
// directory, a file that is not a regular one (a pipe or a device, which may
// never end), an unreadable file, or one of more than most bytes too.
std::expected<std::string, std::string> readWholeFile(const std::string& path, std::size_t most = std::numeric_limits<std::size_t>::max());

// The file name that stands for standard input, or standard output.
constexpr const char* kStandardStreamName = "-";

// How making the standard streams safe went.
enum class StreamsSetup {
    ready,     // descriptors 0, 1 and 2 are open and SIGPIPE is ignored
    noDevNull  // a closed standard descriptor could not be opened on /dev/null
};

// What securing the standard streams found and did.
struct SecuredStreams {
    StreamsSetup setup = StreamsSetup::ready;
    bool outputWasClosed = false;  // standard output was closed at the start, so it now goes to /dev/null
};

// Run first thing: opens /dev/null on each of descriptors 0, 1 and 2 that
// is closed, so that no file opened later can take a standard stream's place,
// and ignores SIGPIPE, so that writing to a pipe whose reader has gone fails
// with EPIPE (reported like any write error) instead of ending the program.
SecuredStreams secureStandardStreams();

// Moves standard input to a descriptor of its own, to be read as a side
// file, and puts the controlling terminal in its place (/dev/null when there
// is none), so that the dialogue's names and answers come from the user, not
// from the file. The moved descriptor, or none when it could not be moved.
FileDescriptor takeStandardInput();
