#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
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

mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {}

AtomicFile::~AtomicFile() { discard(); }

Expected<FileDescriptor> AtomicFile::create() {
    if (path_.empty() || path_.back() == '/') return Unexpected(std::string(std::strerror(EISDIR)));
    target_ = replacedPath(path_);
    const auto [folder, name] = splitPath(target_);
    if (name.empty()) return Unexpected(std::string(std::strerror(EISDIR)));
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

Expected<void> AtomicFile::commit() {
    int failure = 0;
    // A file that is replaced keeps its mode, never a wider one, and its
    // owner and group where the process may give them (as root it may).
    struct stat replaced {};
    const bool replacing = ::stat(target_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    const mode_t mode = replacing ? (replaced.st_mode & kModeBits) : (kFileMode & ~currentUmask());
    if (replacing && (replaced.st_uid != ::geteuid() || replaced.st_gid != ::getegid())) {
        // Refused for an ordinary user; the file is then the user's, with the old mode.
        [[maybe_unused]] const int owned = ::chown(temporaryPath_.c_str(), replaced.st_uid, replaced.st_gid);
    }
    if (::chmod(temporaryPath_.c_str(), mode) != 0) failure = errno;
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
    if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    mark_.release();
}
