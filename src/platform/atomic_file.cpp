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

// The folder part of path with its slash ("" for a bare name), and the name part.
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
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
    const auto [folder, name] = splitPath(path_);
    if (name.empty()) return Unexpected(std::string(std::strerror(EISDIR)));
    // A hidden name in the same folder, so the rename never crosses file systems.
    const std::string pattern = folder + "." + name + kTemporarySuffix;
    std::vector<char> writable(pattern.begin(), pattern.end());
    writable.push_back('\0');
    const int fd = mkostemp(writable.data(), O_CLOEXEC);
    if (fd < 0) return Unexpected(std::string(std::strerror(errno)));
    temporaryPath_ = writable.data();
    return FileDescriptor(fd);
}

Expected<void> AtomicFile::commit() {
    int failure = 0;
    if (::chmod(temporaryPath_.c_str(), kFileMode & ~currentUmask()) != 0) failure = errno;
    if (failure == 0 && std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) failure = errno;
    if (failure != 0) {
        discard();
        return Unexpected(std::string(std::strerror(failure)));
    }
    temporaryPath_.clear();
    return {};
}

void AtomicFile::discard() {
    if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
}
