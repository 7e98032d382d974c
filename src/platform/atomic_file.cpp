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
// The permission bits of a mode, set-id and sticky bits included.
constexpr mode_t kModeBits = 07777;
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

AtomicFile::~AtomicFile() { discard(); }

Expected<FileDescriptor> AtomicFile::create() {
    if (path_.empty() || path_.back() == '/') return Unexpected(std::string(std::strerror(EISDIR)));
    target_ = replacedPath(path_);
    const auto [folder, name] = splitPath(target_);
    if (name.empty()) return Unexpected(std::string(std::strerror(EISDIR)));
    if (temporary_ == TemporaryFile::named || ::access(kOwnDescriptors, X_OK) != 0) return createNamed(folder, name);
    // The file has no name until commit, so an end at any moment leaves nothing.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kPrivateMode);
    if (fd < 0) {
        // A file system or kernel without unnamed files says so in one of these ways.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return createNamed(folder, name);
        return Unexpected(std::string(std::strerror(errno)));
    }
    // A descriptor of its own: the writer closes the one it is given before the commit.
    unnamed_ = FileDescriptor(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!unnamed_.isOpen()) {
        const int failure = errno;
        ::close(fd);
        return Unexpected(std::string(std::strerror(failure)));
    }
    return FileDescriptor(fd);
}

Expected<FileDescriptor> AtomicFile::createNamed(const std::string& folder, const std::string& name) {
    // A hidden name in the same folder, so the rename never crosses file systems.
    const std::string pattern = folder + "." + name + kTemporarySuffix;
    std::vector<char> writable(pattern.begin(), pattern.end());
    writable.push_back('\0');
    const EndingSignalsHeld held;
    const int fd = mkostemp(writable.data(), O_CLOEXEC);
    if (fd < 0) return Unexpected(std::string(std::strerror(errno)));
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

Expected<void> AtomicFile::commit() {
    int failure = 0;
    // A file that is replaced keeps its mode, never a wider one, and its
    // owner and group where the process may give them (as root it may).
    struct stat replaced {};
    const bool replacing = ::stat(target_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    const mode_t mode = replacing ? (replaced.st_mode & kModeBits) : (kFileMode & ~currentUmask());
    // From the name it gets here to the rename, the ending signals wait.
    const EndingSignalsHeld held;
    if (unnamed_.isOpen()) failure = nameUnnamed();
    if (failure == 0 && replacing && (replaced.st_uid != ::geteuid() || replaced.st_gid != ::getegid())) {
        // Refused for an ordinary user; the file is then the user's, with the old mode.
        [[maybe_unused]] const int owned = ::chown(temporaryPath_.c_str(), replaced.st_uid, replaced.st_gid);
    }
    if (failure == 0 && ::chmod(temporaryPath_.c_str(), mode) != 0) failure = errno;
    if (failure == 0 && std::rename(temporaryPath_.c_str(), target_.c_str()) != 0) failure = errno;
    if (failure != 0) {
        discard();
        return Unexpected(std::string(std::strerror(failure)));
    }
    temporaryPath_.clear();
    mark_.release();
    return {};
}

void AtomicFile::discard() {
    unnamed_ = FileDescriptor();  // an unnamed file goes with its last descriptor
    if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    mark_.release();
}
