#include "platform/private_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* kFolderPattern = "/cassfold.XXXXXX";
constexpr const char* kDefaultTemporaryRoot = "/tmp";

}  // namespace

Expected<PrivateFolder> PrivateFolder::make() {
    const char* root = std::getenv("TMPDIR");
    return make(root != nullptr && root[0] != '\0' ? root : kDefaultTemporaryRoot);
}

Expected<PrivateFolder> PrivateFolder::make(const std::string& parent) {
    const std::string pattern = parent + kFolderPattern;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700.
    if (mkdtemp(name.data()) == nullptr) {
        return Unexpected("cannot make a temporary folder in " + parent + ": " + std::strerror(errno));
    }
    return PrivateFolder(name.data());
}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : path_(std::move(other.path_)), kept_(std::move(other.kept_)) {
    other.path_.clear();
    other.kept_.clear();
}

std::string PrivateFolder::keep(const std::string& name) {
    kept_ = path_ + "/" + name;
    return kept_;
}

void PrivateFolder::remove() {
    if (path_.empty()) return;
    if (!kept_.empty()) ::unlink(kept_.c_str());
    ::rmdir(path_.c_str());
    path_.clear();
    kept_.clear();
}
