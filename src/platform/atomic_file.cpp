#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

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
