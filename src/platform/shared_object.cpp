#include "platform/shared_object.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/process.h"
#include "text/choices.h"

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
    // Null once a move has handed the handle to another object, which then closes it.
    if (handle_ != nullptr) ::dlclose(handle_);
}

void* SharedObject::symbol(const char* name) const { return ::dlsym(handle_, name); }

#ifndef CASSFOLD_INSTALLED_MODULE_FOLDER
#error "CASSFOLD_INSTALLED_MODULE_FOLDER must name the module folder relative to the program's"
#endif

namespace {

// Where modules are installed, relative to the folder of the installed program.
constexpr const char* kInstalledModuleFolder = CASSFOLD_INSTALLED_MODULE_FOLDER;
// No module of this program comes near this size; a bigger file is not one.
constexpr std::uint64_t kLargestModule = std::uint64_t{256} << 20;
// How the loader reaches a descriptor the process holds.
constexpr const char* kDescriptorFolder = "/proc/self/fd/";

// Whether the byte range [offset, offset + size) lies within a file of fileSize bytes.
bool within(std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize) {
    return offset <= fileSize && size <= fileSize - offset;
}

// Why the ELF file of fileSize bytes on fd cannot be mapped whole, or the empty text.
std::string elfFault(int fd, std::uint64_t fileSize) {
    Elf64_Ehdr header{};
    if (::pread(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
        return "too short to be a shared object";
    }
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_type != ET_DYN || header.e_phentsize != sizeof(Elf64_Phdr)) {
        return "not a 64-bit shared object";
    }
    const std::uint64_t tableSize = std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
    if (!within(header.e_phoff, tableSize, fileSize)) return "cut short: its program headers are missing";
    if (header.e_shoff != 0 && !within(header.e_shoff, std::uint64_t{header.e_shnum} * header.e_shentsize, fileSize)) {
        return "cut short: its section headers are missing";
    }
    for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        const off_t at = static_cast<off_t>(header.e_phoff + i * sizeof(Elf64_Phdr));
        if (::pread(fd, &segment, sizeof segment, at) != static_cast<ssize_t>(sizeof segment)) {
            return "cannot read its program headers";
        }
        if (segment.p_type == PT_LOAD && !within(segment.p_offset, segment.p_filesz, fileSize)) {
            return "cut short: a segment lies past its end";
        }
    }
    return {};
}

// Checks and loads the module file already opened as fd.
OpenedModule loadChecked(int fd, const std::string& path, int flags) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {ModuleLoad::unusable, nullptr, path, std::strerror(errno)};
    if (!S_ISREG(info.st_mode)) return {ModuleLoad::unusable, nullptr, path, "not a regular file"};
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > kLargestModule) return {ModuleLoad::unusable, nullptr, path, "too large to be a module"};
    const std::string fault = elfFault(fd, size);
    if (!fault.empty()) return {ModuleLoad::unusable, nullptr, path, fault};
    // Through the descriptor, so what is loaded is the file just checked, even
    // if another one takes its name meanwhile.
    const std::string viaDescriptor = kDescriptorFolder + std::to_string(fd);
    void* handle = ::dlopen(viaDescriptor.c_str(), flags);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        return {ModuleLoad::unusable, nullptr, path, why != nullptr ? why : "cannot be loaded"};
    }
    return {ModuleLoad::loaded, handle, path, ""};
}

}  // namespace

std::vector<std::string> modulePlaces(const std::string& fileName) {
    const std::filesystem::path folder = programFolder();
    if (folder.empty()) return {};
    const std::filesystem::path installed = (folder / kInstalledModuleFolder / fileName).lexically_normal();
    return {(folder / fileName).string(), installed.string()};
}

OpenedModule openModule(const std::vector<std::string>& paths, int flags) {
    for (const std::string& path : paths) {
        std::expected<FileDescriptor, int> opened = openDescriptor(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (!opened && opened.error() == ENOENT) continue;
        if (!opened) return {ModuleLoad::unusable, nullptr, path, std::strerror(opened.error())};
        const OpenedModule module = loadChecked(opened->get(), path, flags);
        // The loader knows a loaded module by its descriptor's name, and would
        // take a later module opened under the same number for this one; so
        // a loaded module keeps its descriptor, and any other closes now.
        if (module.result == ModuleLoad::loaded) opened->release();
        return module;
    }
    return {ModuleLoad::missing, nullptr, "", ""};
}

std::string listOfPlaces(const std::vector<std::string>& paths) { return alternatives(paths); }
