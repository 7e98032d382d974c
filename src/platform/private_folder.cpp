/*
 * Creates a uniquely named temporary folder and ties its removal to one owning object; a non-empty
 * path_ means the folder is still to be removed, and both moving and remove clear it.
 */
#include "platform/private_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/folder_removal.h"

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
    // mkdtemp replaces the X's in place, so it needs a writable, NUL-terminated copy.
    name.push_back('\0');
    // Held until the mark exists: a signal between the two steps would leave the folder behind.
    const EndingSignalsHeld held;
    // mkdtemp makes the folder with mode 0700.
    if (mkdtemp(name.data()) == nullptr) {
        return std::unexpected("cannot make a temporary folder in " + parent + ": " + std::strerror(errno));
    }
    return PrivateFolder(name.data(), CleanupMark::folder(name.data()));
}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : path_(std::move(other.path_)), mark_(std::move(other.mark_)) {
    // Otherwise the source's destructor could remove the folder the new object now owns.
    other.path_.clear();
}

std::string PrivateFolder::pathOf(const std::string& name) const { return path_ + "/" + name; }

void PrivateFolder::remove() {
    if (path_.empty()) return;
    // A helper killed while it wrote leaves its own temporary file beside the document.
    removeFolderWithContents(path_.c_str());
    path_.clear();
    // Released last, so a signal during the removal still finds the folder marked.
    mark_.release();
}
