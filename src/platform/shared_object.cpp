#include "platform/shared_object.h"

#include <dlfcn.h>

namespace {

constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

}  // namespace

Expected<SharedObject> SharedObject::load(const std::string& path) {
    void* const handle = ::dlopen(path.c_str(), kOpenFlags);
    if (handle == nullptr) return Unexpected(std::string(::dlerror()));
    return SharedObject(handle);
}

SharedObject::~SharedObject() {
    if (handle_ != nullptr) ::dlclose(handle_);
}

void* SharedObject::symbol(const char* name) const { return ::dlsym(handle_, name); }
