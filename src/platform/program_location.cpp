#include "platform/program_location.h"

#include <climits>

#include <unistd.h>

namespace {

// Where Linux shows the running executable as a symbolic link.
constexpr const char* kSelfExecutable = "/proc/self/exe";

}  // namespace

std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink(kSelfExecutable, path, sizeof path);
    // A full buffer may be a cut path, which must not be mistaken for the real one.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return "";
    const std::string executable(path, static_cast<std::size_t>(length));
    const std::size_t slash = executable.rfind('/');
    return slash == std::string::npos ? "" : executable.substr(0, slash);
}

std::string findExecutable(const std::string& name, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        const std::string path = folder + "/" + name;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}
