#include "platform/file_writing.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/terminal.h"

namespace {

// How a write of a whole block went: the errno of its failure (0: none) and
// how many bytes the descriptor took before it.
struct BlockWritten {
    int failure = 0;
    std::size_t taken = 0;
};

// Writes all of bytes to fd. SIGPIPE is held back meanwhile, so a reader that
// has gone shows as EPIPE here instead of ending the program, whatever the
// signal's disposition.
BlockWritten writeAll(WriteCall call, int fd, std::string_view bytes) {
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    int failure = 0;
    const std::size_t size = bytes.size();
    while (!bytes.empty()) {
        const ssize_t written = call(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written == 0) {
            // Nothing taken and no reason given; waiting would hang the run.
            failure = EIO;
            break;
        } else if (errno != EINTR) {
            failure = errno;
            break;
        }
    }
    if (failure == EPIPE && !sigismember(&previous, SIGPIPE)) {
        // The SIGPIPE that EPIPE raised is pending while held back; take it
        // before letting signals through again.
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return {failure, size - bytes.size()};
}

}  // namespace

ssize_t systemWrite(int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); }

DescriptorWriter::DescriptorWriter(std::size_t blockSize, WriteCall call) : blockSize_(blockSize), call_(call) {}

DescriptorWriter::~DescriptorWriter() { flush(); }

void DescriptorWriter::own(FileDescriptor fd) {
    owned_ = std::move(fd);
    fd_ = owned_.get();
}

void DescriptorWriter::borrow(int fd) {
    owned_ = FileDescriptor();
    fd_ = fd;
}

void DescriptorWriter::write(std::string_view bytes) {
    if (errorNumber_ != 0) return;
    held_.append(bytes);
    if (held_.size() >= blockSize_ && fd_ >= 0) flush();
}

bool DescriptorWriter::flush() {
    if (errorNumber_ == 0 && fd_ >= 0 && !held_.empty()) {
        const BlockWritten block = writeAll(call_, fd_, held_);
        written_ += block.taken;
        fail(block.failure);
    }
    if (errorNumber_ != 0 || fd_ >= 0) held_.clear();
    return errorNumber_ == 0;
}

bool DescriptorWriter::close() {
    flush();
    fail(owned_.close());
    fd_ = -1;
    held_.clear();
    return errorNumber_ == 0;
}

void DescriptorWriter::fail(int errorNumber) {
    if (errorNumber_ == 0) errorNumber_ = errorNumber;
    if (errorNumber_ != 0) held_.clear();
}

std::string DescriptorWriter::reason() const {
    return errorNumber_ == 0 ? std::string() : std::strerror(errorNumber_);
}

bool DescriptorWriter::readerGone() const { return errorNumber_ == EPIPE; }

void DescriptorWriter::drop() {
    held_.clear();
    owned_ = FileDescriptor();
    fd_ = -1;
}

namespace {

// The text as it goes out: as given, or each line shown safe with its line end kept.
std::string outgoing(const std::string& held, ControlBytes controls) {
    if (controls == ControlBytes::passed) return held;
    std::string shown;
    std::size_t start = 0;
    while (start < held.size()) {
        const std::size_t end = held.find('\n', start);
        const std::size_t stop = end == std::string::npos ? held.size() : end;
        shown += shownOnTerminal(std::string_view(held).substr(start, stop - start));
        if (end == std::string::npos) break;
        shown += '\n';
        start = end + 1;
    }
    return shown;
}

}  // namespace

DescriptorOutputBuffer::DescriptorOutputBuffer(int fd, ControlBytes controls) : controls_(controls), writer_(kBlockSize) {
    writer_.borrow(fd);
}

DescriptorOutputBuffer::~DescriptorOutputBuffer() { writeHeld(); }

DescriptorOutputBuffer::int_type DescriptorOutputBuffer::overflow(int_type c) {
    if (writer_.errorNumber() != 0) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    held_ += traits_type::to_char_type(c);
    if (held_.size() >= kBlockSize && !writeHeld()) return traits_type::eof();
    return c;
}

std::streamsize DescriptorOutputBuffer::xsputn(const char* bytes, std::streamsize count) {
    if (writer_.errorNumber() != 0) return 0;
    held_.append(bytes, static_cast<std::size_t>(count));
    if (held_.size() >= kBlockSize && !writeHeld()) return 0;
    return count;
}

int DescriptorOutputBuffer::sync() { return writeHeld() ? 0 : -1; }

bool DescriptorOutputBuffer::writeHeld() {
    // Held here, not in the writer, so a line is shown safe whole.
    writer_.write(outgoing(held_, controls_));
    held_.clear();
    return writer_.flush();
}

namespace {

// mkostemp's pattern: six characters it replaces.
constexpr const char* kTemporarySuffix = ".XXXXXX";
// A new document may be read and written by everyone the umask allows, as
// any file a program creates; mkstemp alone would leave it private.
constexpr mode_t kFileMode = 0666;
// The permission bits a replaced file passes on: never the set-user-ID or
// set-group-ID bits, which would make new, unchecked contents run with the
// rights of the old file's owner.
constexpr mode_t kModeBits = 0777;
// Any write permission bit.
constexpr mode_t kWriteBits = 0222;
// An unnamed file is the process's alone until it is named.
constexpr mode_t kPrivateMode = 0600;
// Where the process's own descriptors are links to their files.
constexpr const char* kOwnDescriptors = "/proc/self/fd";
// Names tried for an unnamed file before giving up; each is random, so a clash is rare.
constexpr int kNamingAttempts = 16;
// The letters of a random name part, and how many of them it has.
constexpr std::string_view kNameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;

// The folder part of path with its slash ("" for a bare name), and the name part.
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The file a symbolic link leads to, when it leads to a regular file: that
// file is the one replaced, so the link stays a link. Any other path as it is.
std::string replacedPath(const std::string& path) {
    struct stat link {};
    struct stat target {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    if (::stat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

// Six random letters and digits, as mkstemp makes them.
std::string randomSuffix() {
    unsigned char bytes[kSuffixLength] = {};
    // Too few random bytes only make a clash likelier, which the caller retries.
    [[maybe_unused]] const ssize_t got = ::getrandom(bytes, sizeof bytes, 0);
    std::string suffix;
    for (const unsigned char byte : bytes) suffix += kNameLetters[byte % kNameLetters.size()];
    return suffix;
}

mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

AtomicFile::AtomicFile(std::string path, TemporaryFile temporary) : path_(std::move(path)), temporary_(temporary) {}

AtomicFile::~AtomicFile() {
    discard();
    settle();
}

std::expected<FileDescriptor, std::string> AtomicFile::create() {
    if (path_.empty() || path_.back() == '/') return std::unexpected(std::string(std::strerror(EISDIR)));
    target_ = replacedPath(path_);
    const auto [folder, name] = splitPath(target_);
    if (name.empty()) return std::unexpected(std::string(std::strerror(EISDIR)));
    if (temporary_ == TemporaryFile::named || ::access(kOwnDescriptors, X_OK) != 0) return createNamed(folder, name);
    // The file has no name until commit, so an end at any moment leaves nothing.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kPrivateMode);
    if (fd < 0) {
        // A file system or kernel without unnamed files says so in one of these ways.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return createNamed(folder, name);
        return std::unexpected(std::string(std::strerror(errno)));
    }
    // A descriptor of its own: the writer closes the one it is given before the commit.
    unnamed_ = FileDescriptor(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!unnamed_.isOpen()) {
        const int failure = errno;
        ::close(fd);
        return std::unexpected(std::string(std::strerror(failure)));
    }
    return FileDescriptor(fd);
}

std::expected<FileDescriptor, std::string> AtomicFile::createNamed(const std::string& folder, const std::string& name) {
    // A hidden name in the same folder, so the rename never crosses file systems.
    const std::string pattern = folder + "." + name + kTemporarySuffix;
    std::vector<char> writable(pattern.begin(), pattern.end());
    writable.push_back('\0');
    const EndingSignalsHeld held;
    const int fd = mkostemp(writable.data(), O_CLOEXEC);
    if (fd < 0) return std::unexpected(std::string(std::strerror(errno)));
    temporaryPath_ = writable.data();
    mark_ = CleanupMark::file(temporaryPath_);
    return FileDescriptor(fd);
}

int AtomicFile::nameUnnamed() {
    const auto [folder, name] = splitPath(target_);
    const std::string viaOwnDescriptors = std::string(kOwnDescriptors) + "/" + std::to_string(unnamed_.get());
    for (int attempt = 0; attempt < kNamingAttempts; ++attempt) {
        const std::string candidate = folder + "." + name + "." + randomSuffix();
        // Linking the descriptor itself needs a privilege; its /proc path does not.
        int linked = ::linkat(unnamed_.get(), "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH);
        if (linked != 0 && errno != EEXIST) {
            linked = ::linkat(AT_FDCWD, viaOwnDescriptors.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW);
        }
        if (linked == 0) {
            temporaryPath_ = candidate;
            mark_ = CleanupMark::file(temporaryPath_);
            unnamed_ = FileDescriptor();
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

namespace {

// Whether the file may be replaced: root may write any file, yet one that
// no one may write is kept as cp and editors keep it.
bool mayReplace(const std::string& path, const struct stat& replaced) {
    if ((replaced.st_mode & kWriteBits) == 0) return false;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// A hidden name beside path not yet taken, for a link to the file there; 0 or the errno.
int linkAside(const std::string& path, std::string& aside) {
    const auto [folder, name] = splitPath(path);
    for (int attempt = 0; attempt < kNamingAttempts; ++attempt) {
        const std::string candidate = folder + "." + name + ".old." + randomSuffix();
        if (::link(path.c_str(), candidate.c_str()) == 0) {
            aside = candidate;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

}  // namespace

int AtomicFile::prepare(const struct stat* replaced) {
    // A file that is replaced keeps its mode, never a wider one, and its
    // owner and group where the process may give them (as root it may).
    const mode_t mode = replaced != nullptr ? (replaced->st_mode & kModeBits) : (kFileMode & ~currentUmask());
    if (unnamed_.isOpen()) {
        if (const int failure = nameUnnamed(); failure != 0) return failure;
    }
    if (replaced != nullptr && (replaced->st_uid != ::geteuid() || replaced->st_gid != ::getegid())) {
        // Refused for an ordinary user; the file is then the user's, with the old mode.
        [[maybe_unused]] const int owned = ::chown(temporaryPath_.c_str(), replaced->st_uid, replaced->st_gid);
    }
    if (::chmod(temporaryPath_.c_str(), mode) != 0) return errno;
    return 0;
}

std::expected<void, std::string> AtomicFile::commit() {
    struct stat replaced {};
    const bool replacing = ::stat(target_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    if (replacing && !mayReplace(target_, replaced)) {
        discard();
        return std::unexpected(std::string(std::strerror(EACCES)));
    }
    // From the name it gets here to the rename, the ending signals wait.
    const EndingSignalsHeld held;
    int failure = prepare(replacing ? &replaced : nullptr);
    if (failure == 0 && std::rename(temporaryPath_.c_str(), target_.c_str()) != 0) failure = errno;
    if (failure != 0) {
        discard();
        return std::unexpected(std::string(std::strerror(failure)));
    }
    temporaryPath_.clear();
    mark_.release();
    placed_ = target_;
    return {};
}

std::expected<void, std::string> AtomicFile::commitKeepingOld() {
    struct stat replaced {};
    if (::stat(target_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
        if (!mayReplace(target_, replaced)) {
            discard();
            return std::unexpected(std::string(std::strerror(EACCES)));
        }
        if (const int failure = linkAside(target_, keptPath_); failure != 0) {
            discard();
            return std::unexpected(std::string(std::strerror(failure)));
        }
    }
    std::expected<void, std::string> committed = commit();
    if (!committed && !keptPath_.empty()) {
        ::unlink(keptPath_.c_str());
        keptPath_.clear();
    }
    return committed;
}

std::expected<void, std::string> AtomicFile::commitNew() {
    const EndingSignalsHeld held;
    int failure = prepare(nullptr);
    // The name itself, not where a link there leads: any link there is something there.
    if (failure == 0 && ::renameat2(AT_FDCWD, temporaryPath_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) != 0) {
        failure = errno;
        // A file system that cannot rename so still makes a second name only where there is none.
        if (failure == EINVAL || failure == ENOSYS) {
            failure = ::link(temporaryPath_.c_str(), path_.c_str()) == 0 ? 0 : errno;
            if (failure == 0) ::unlink(temporaryPath_.c_str());
        }
    }
    if (failure != 0) {
        discard();
        return std::unexpected(std::string(std::strerror(failure)));
    }
    temporaryPath_.clear();
    mark_.release();
    placed_ = path_;
    return {};
}

void AtomicFile::undo() {
    if (!keptPath_.empty()) {
        if (std::rename(keptPath_.c_str(), placed_.c_str()) == 0) keptPath_.clear();
    } else if (!placed_.empty()) {
        ::unlink(placed_.c_str());
    }
    placed_.clear();
}

void AtomicFile::settle() {
    if (!keptPath_.empty()) ::unlink(keptPath_.c_str());
    keptPath_.clear();
    placed_.clear();
}

void AtomicFile::discard() {
    unnamed_ = FileDescriptor();  // an unnamed file goes with its last descriptor
    if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    mark_.release();
}

namespace {

constexpr const char* kFolderPattern = "/cassfold.XXXXXX";
constexpr const char* kDefaultTemporaryRoot = "/tmp";

}  // namespace

std::expected<PrivateFolder, std::string> PrivateFolder::make() {
    const char* root = std::getenv("TMPDIR");
    return make(root != nullptr && root[0] != '\0' ? root : kDefaultTemporaryRoot);
}

std::expected<PrivateFolder, std::string> PrivateFolder::make(const std::string& parent) {
    const std::string pattern = parent + kFolderPattern;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const EndingSignalsHeld held;
    // mkdtemp makes the folder with mode 0700.
    if (mkdtemp(name.data()) == nullptr) {
        return std::unexpected("cannot make a temporary folder in " + parent + ": " + std::strerror(errno));
    }
    return PrivateFolder(name.data(), CleanupMark::folder(name.data()));
}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : path_(std::move(other.path_)), mark_(std::move(other.mark_)) {
    other.path_.clear();
}

std::string PrivateFolder::pathOf(const std::string& name) const { return path_ + "/" + name; }

void PrivateFolder::remove() {
    if (path_.empty()) return;
    // A helper killed while it wrote leaves its own temporary file beside the document.
    removeFolderWithContents(path_.c_str());
    path_.clear();
    mark_.release();
}

namespace {

// Room for a few directory entries per system call; small, because it sits on
// the stack of a signal handler once for every level.
constexpr std::size_t kEntryBlock = 1024;

bool isDotOrDotDot(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

void removeEntries(int folder, int depth);

// Removes one entry of folder, a folder emptied first; whether it is gone.
bool removeEntry(int folder, const char* name, unsigned char type, int depth) {
    // Most entries are files; a folder refuses to be unlinked, whatever its type said.
    if (type != DT_DIR && ::unlinkat(folder, name, 0) == 0) return true;
    if (depth <= 0) return false;
    const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) return false;
    removeEntries(inner, depth - 1);
    ::close(inner);
    return ::unlinkat(folder, name, AT_REMOVEDIR) == 0;
}

// Removing entries while reading a folder may skip some, so the folder is
// read again from the start until a whole pass removes nothing more (an
// entry that cannot be removed is met on every pass).
void removeEntries(int folder, int depth) {
    for (bool removedAny = true; removedAny;) {
        removedAny = false;
        if (::lseek(folder, 0, SEEK_SET) < 0) return;
        alignas(dirent64) char block[kEntryBlock];
        for (;;) {
            const ssize_t got = ::getdents64(folder, block, sizeof block);
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(block + at);
                at += entry->d_reclen;
                if (isDotOrDotDot(entry->d_name)) continue;
                if (removeEntry(folder, entry->d_name, entry->d_type, depth)) removedAny = true;
            }
        }
    }
}

}  // namespace

void removeFolderWithContents(const char* path) {
    if (::rmdir(path) == 0) return;
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    removeEntries(folder, kRemovalDepth);
    ::close(folder);
    ::rmdir(path);
}
