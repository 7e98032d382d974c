#include "platform/atomic_output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes collected before one system call writes them.
constexpr std::size_t kBlockSize = 65536;
// mkstemp's pattern: six characters it replaces.
constexpr const char* kTemporarySuffix = ".XXXXXX";
constexpr int kStandardOutput = STDOUT_FILENO;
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

AtomicOutputFile::AtomicOutputFile(std::string path) : path_(std::move(path)) {}

AtomicOutputFile::~AtomicOutputFile() {
    if (!committed_) discard();
}

void AtomicOutputFile::write(const char* bytes, std::size_t size) {
    if (size == 0 || !error_.empty() || committed_) return;
    if (fd_ < 0 && !open()) return;
    buffer_.append(bytes, size);
    if (buffer_.size() >= kBlockSize) flush();
}

bool AtomicOutputFile::commit() {
    if (committed_) return error_.empty();
    committed_ = true;
    if (error_.empty() && fd_ < 0) open();  // an empty document is still a file
    flush();
    if (path_ == kStandardOutputName) return error_.empty();
    if (fd_ >= 0 && error_.empty()) {
        if (fchmod(fd_, kFileMode & ~currentUmask()) != 0) fail("cannot write", errno);
        if (::close(fd_) != 0) fail("cannot write", errno);
        fd_ = -1;
    }
    if (error_.empty() && std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) fail("cannot write", errno);
    if (!error_.empty()) discard();
    return error_.empty();
}

const std::string& AtomicOutputFile::error() const { return error_; }

bool AtomicOutputFile::open() {
    if (path_ == kStandardOutputName) {
        fd_ = kStandardOutput;
        return true;
    }
    const auto [folder, name] = splitPath(path_);
    if (name.empty()) {
        fail("cannot write", EISDIR);
        return false;
    }
    // A hidden name in the same folder, so the rename never crosses file systems.
    std::string pattern = folder + "." + name + kTemporarySuffix;
    std::vector<char> writable(pattern.begin(), pattern.end());
    writable.push_back('\0');
    fd_ = mkostemp(writable.data(), O_CLOEXEC);
    if (fd_ < 0) {
        fail("cannot create", errno);
        return false;
    }
    temporaryPath_ = writable.data();
    return true;
}

void AtomicOutputFile::flush() {
    std::size_t done = 0;
    while (done < buffer_.size() && fd_ >= 0 && error_.empty()) {
        const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            fail("cannot write", errno);
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    buffer_.clear();
}

void AtomicOutputFile::fail(const char* action, int errorNumber) {
    if (error_.empty()) error_ = std::string(action) + " " + path_ + ": " + std::strerror(errorNumber);
}

void AtomicOutputFile::discard() {
    if (path_ == kStandardOutputName) return;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporaryPath_.empty()) unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
}
