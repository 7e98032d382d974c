/*
 * Opens, identifies, cuts and reads files through POSIX descriptors, turning failures into errno
 * values or their system text. Opening by name goes through openDescriptor, which yields an owning
 * FileDescriptor; for reading, sourceOf then examines that descriptor and wraps it in a
 * ByteSource, which readToEnd drains under a size limit. Ownership travels by move, so a
 * descriptor is closed by its last holder, while standard input is merely borrowed. The standard
 * stream functions change process-wide state: secureStandardStreams has to run before other files
 * are opened, since it relies on which descriptor numbers are free.
 */
#include "platform/files.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far would leak if it were overwritten. The self check above
        // matters because closing first would otherwise destroy the very descriptor being moved.
        close();
        fd_ = other.release();
    }
    return *this;
}

int FileDescriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

int FileDescriptor::close() {
    if (fd_ < 0) return 0;
    // The object gives up the number before the system call, so even after a failed close it holds
    // -1 and the destructor cannot close the same number twice.
    const int result = ::close(release());
    // Retrying an interrupted close could close a descriptor another part
    // of the program has just been given.
    if (result == 0 || errno == EINTR) return 0;
    return errno;
}

FileIdentity identityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<FileIdentity> identityOfPath(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return identityOf(info);
}

std::optional<FileIdentity> identityOfDescriptor(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return identityOf(info);
}

std::optional<FileIdentity> identityOfStandardOutput() { return identityOfDescriptor(STDOUT_FILENO); }

namespace {

// Where the system keeps its devices.
constexpr const char* kDeviceFolder = "/dev";

constexpr int kCommonFlags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
// A new file may be read and written by everyone the umask allows.
constexpr mode_t kFileMode = 0666;

}  // namespace

std::expected<FileDescriptor, int> openDescriptor(const std::string& path, int flags, mode_t mode) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return std::unexpected(errno);
    return FileDescriptor(fd);
}

std::expected<FileDescriptor, std::string> openForWriting(const std::string& path, WriteOpening how) {
    // No O_TRUNC: on ext4, a file truncated to nothing and written again is
    // flushed to the disk when it is closed, its guard for files replaced so,
    // which made that close cost more than the rest of a print run. The
    // writer cuts the file after its last byte instead (cutAfter).
    const int flags = how == WriteOpening::existing ? kCommonFlags : kCommonFlags | O_CREAT;
    // The mode only matters with O_CREAT.
    std::expected<FileDescriptor, int> opened = openDescriptor(path, flags, kFileMode);
    if (!opened) return std::unexpected(std::string(std::strerror(opened.error())));
    return std::move(*opened);
}

std::expected<void, std::string> cutAfter(int fd, std::uint64_t length) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::unexpected(std::string(std::strerror(errno)));
    // With length 100, a file of 250 bytes goes on to be cut, while one of 80 bytes returns here,
    // because ftruncate would stretch it to 100 with zero bytes.
    if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) <= length) return {};
    int result = 0;
    do {
        result = ::ftruncate(fd, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    if (result != 0) return std::unexpected(std::string(std::strerror(errno)));
    return {};
}

std::expected<FileDescriptor, std::string> duplicateStandardOutput() {
    // The copy shares its file offset with standard output, so writes through either continue
    // where the other stopped.
    const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return std::unexpected(std::string(std::strerror(errno)));
    return FileDescriptor(fd);
}

bool pathExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool isSpecialFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

bool wouldBeNewInDeviceFolder(const std::string& path) {
    if (pathExists(path)) return false;
    const std::size_t slash = path.rfind('/');
    // The folder part: "label" gives ".", "/label" gives "/", and "/dev/usb/lp9" gives "/dev/usb".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    char* resolved = ::realpath(folder.c_str(), nullptr);
    // A folder that cannot be resolved gives false, so a missing folder is not reported as a
    // device folder.
    if (resolved == nullptr) return false;
    const std::string real = resolved;
    std::free(resolved);
    // The added slash makes "/dev/usb" match but keeps out a sibling such as "/devices".
    return real == kDeviceFolder || real.rfind(std::string(kDeviceFolder) + "/", 0) == 0;
}

namespace {

// Bytes asked for by one read of a whole descriptor.
constexpr std::size_t kBlockSize = 65536;
constexpr std::size_t kMebibyte = std::size_t{1} << 20;

}  // namespace

ReadResult readDescriptor(int fd, char* buffer, std::size_t capacity) {
    ssize_t got = 0;
    do {
        got = ::read(fd, buffer, capacity);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return std::unexpected(std::string(std::strerror(errno)));
    return static_cast<std::size_t>(got);
}

std::string byteCount(std::size_t bytes) {
    // 16777216 gives "16 MiB" and 1572864 stays "1572864 bytes". Zero is also divisible, so it is
    // excluded to read "0 bytes".
    if (bytes != 0 && bytes % kMebibyte == 0) return std::to_string(bytes / kMebibyte) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// fd_ is read from owned_, which works because owned_ is declared first in the class and so is
// initialised first; swapping the two members would read it too early.
DescriptorSource::DescriptorSource(FileDescriptor owned, std::optional<FileIdentity> identity)
    : owned_(std::move(owned)), fd_(owned_.get()), identity_(identity) {}

// owned_ stays empty, so destroying the source closes nothing.
DescriptorSource::DescriptorSource(int borrowed, std::optional<FileIdentity> identity)
    : fd_(borrowed), identity_(identity) {}

ReadResult DescriptorSource::read(char* buffer, std::size_t capacity) { return readDescriptor(fd_, buffer, capacity); }

namespace {

constexpr const char* kStandardInputLabel = "standard input";
constexpr const char* kNotRegular = "not a regular file";

}  // namespace

// bytes never grows past most, so most - bytes.size() cannot wrap, whereas adding the sizes could
// overflow with the default limit. With most 10 and 8 bytes held, a block of 2 is accepted and a
// block of 3 is refused.
std::expected<std::string, std::string> readToEnd(ByteSource& source, std::size_t most) {
    std::string bytes;
    char block[kBlockSize];
    for (;;) {
        const ReadResult got = source.read(block, sizeof block);
        if (!got) return std::unexpected(got.error());
        if (*got == 0) return bytes;
        // Checked as the bytes come, so that an endless source ends the read, not the memory.
        if (*got > most - bytes.size()) return std::unexpected("larger than " + byteCount(most));
        bytes.append(block, *got);
    }
}

std::expected<std::string, std::string> readDescriptorToEnd(int fd, std::size_t most) {
    DescriptorSource source(fd, std::nullopt);
    return readToEnd(source, most);
}

std::expected<std::unique_ptr<ByteSource>, std::string> openForReading(const std::string& path, Readable what) {
    // Without waiting: opening a FIFO for reading would wait for a writer.
    const int flags = what == Readable::regularOnly ? O_RDONLY | O_CLOEXEC | O_NONBLOCK : O_RDONLY | O_CLOEXEC;
    std::expected<FileDescriptor, int> opened = openDescriptor(path, flags);
    if (!opened) return std::unexpected(std::string(std::strerror(opened.error())));
    return sourceOf(std::move(*opened), what);
}

// Checks the open descriptor rather than a name, so what is examined is what will be read, even if
// the path is replaced meanwhile. On refusal the parameter's destructor closes the descriptor.
std::expected<std::unique_ptr<ByteSource>, std::string> sourceOf(FileDescriptor opened, Readable what) {
    struct stat info {};
    const bool looked = ::fstat(opened.get(), &info) == 0;
    if (what == Readable::notFolder && (!looked || S_ISDIR(info.st_mode))) {
        return std::unexpected(std::string(std::strerror(looked ? EISDIR : errno)));
    }
    // A FIFO opened with O_NONBLOCK gets this far without a writer and is turned away here.
    if (what == Readable::regularOnly && looked && !S_ISREG(info.st_mode)) {
        return std::unexpected(std::string(S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : kNotRegular));
    }
    const std::optional<FileIdentity> identity = looked ? std::optional(identityOf(info)) : std::nullopt;
    return std::unique_ptr<ByteSource>(std::make_unique<DescriptorSource>(std::move(opened), identity));
}

std::expected<std::unique_ptr<ByteSource>, std::string> openInputFile(const std::string& path) {
    if (path == kStandardStreamName) {
        return std::unique_ptr<ByteSource>(std::make_unique<DescriptorSource>(STDIN_FILENO, identityOfDescriptor(STDIN_FILENO)));
    }
    return openForReading(path, Readable::anyFile);
}

std::string inputFileLabel(const std::string& path) { return path == kStandardStreamName ? kStandardInputLabel : path; }

// "-" skips the regular file check, so piped standard input is accepted; its length is still held
// to most.
std::expected<std::string, std::string> readWholeFile(const std::string& path, std::size_t most) {
    std::expected<std::unique_ptr<ByteSource>, std::string> source =
        path == kStandardStreamName ? openInputFile(path) : openForReading(path, Readable::regularOnly);
    if (!source) return std::unexpected("cannot read " + inputFileLabel(path) + ": " + source.error());
    std::expected<std::string, std::string> bytes = readToEnd(**source, most);
    if (!bytes) return std::unexpected("cannot read " + inputFileLabel(path) + ": " + bytes.error());
    return bytes;
}

namespace {

constexpr const char* kNullDevice = "/dev/null";
constexpr const char* kTerminalDevice = "/dev/tty";
constexpr int kStandardDescriptors[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};

bool isClosed(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

SecuredStreams secureStandardStreams() {
    SecuredStreams secured;
    for (const int fd : kStandardDescriptors) {
        if (!isClosed(fd)) continue;
        if (fd == STDOUT_FILENO) secured.outputWasClosed = true;
        // open takes the lowest free descriptor, which is fd, as every lower one is open by now.
        const int opened = open(kNullDevice, fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened != fd) {
            // A descriptor that landed on another number is of no use here and would stay open for
            // the rest of the run.
            if (opened >= 0) close(opened);
            secured.setup = StreamsSetup::noDevNull;
            return secured;
        }
    }
    // Reached only once all three descriptors are open; an early return above leaves SIGPIPE as it
    // was.
    std::signal(SIGPIPE, SIG_IGN);
    return secured;
}

FileDescriptor takeStandardInput() {
    // The lowest number allowed is 3, so the copy cannot settle in a standard slot that happens to
    // be closed.
    FileDescriptor data(fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    if (!data.isOpen()) return data;
    int user = open(kTerminalDevice, O_RDONLY | O_CLOEXEC);
    if (user < 0) user = open(kNullDevice, O_RDONLY | O_CLOEXEC);
    // Without either, standard input stays the data, read by both: no worse than before.
    if (user >= 0) {
        // This replaces descriptor 0 in one step; the data stays reachable through the copy. The
        // new descriptor 0 does not inherit close-on-exec, so it stays open across exec.
        dup2(user, STDIN_FILENO);
        // user cannot be 0 here, since copying descriptor 0 succeeded and it was therefore taken.
        close(user);
    }
    return data;
}
