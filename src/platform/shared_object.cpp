#include "platform/shared_object.h"

#include <dlfcn.h>

#include "platform/loadable_module.h"

namespace {

constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

}  // namespace

std::expected<SharedObject, std::string> SharedObject::load(const std::string& path) {
    // Opened without blocking and checked whole before the loader maps it.
    const OpenedModule opened = openModule({path}, kOpenFlags);
    if (opened.result == ModuleLoad::loaded) return SharedObject(opened.handle);
    if (opened.result == ModuleLoad::missing) return std::unexpected(path + ": No such file or directory");
    return std::unexpected(path + ": " + opened.reason);
}

SharedObject::~SharedObject() {
    if (handle_ != nullptr) ::dlclose(handle_);
}

void* SharedObject::symbol(const char* name) const { return ::dlsym(handle_, name); }
