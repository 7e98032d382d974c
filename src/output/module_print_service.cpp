#include "output/module_print_service.h"

#include <filesystem>
#include <utility>

#include <dlfcn.h>
#include <unistd.h>

#include "platform/program_location.h"

#ifndef CASSFOLD_INSTALLED_MODULE_FOLDER
#error "CASSFOLD_INSTALLED_MODULE_FOLDER must name the module's folder relative to the program's"
#endif

namespace {

// Where the module is installed, relative to the folder of the installed program.
constexpr const char* kInstalledModuleFolder = CASSFOLD_INSTALLED_MODULE_FOLDER;
// Resolve every symbol at once, so a module built against another libcups
// fails here and not halfway through a job; keep its symbols to itself.
// RTLD_NODELETE keeps the code mapped after dlclose: libcups leaves
// per-thread destructors behind that must still be there at exit.
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

std::vector<std::string> defaultModulePaths() {
    const std::filesystem::path folder = programFolder();
    if (folder.empty()) return {};
    const std::filesystem::path installed = (folder / kInstalledModuleFolder / kQueueModuleFile).lexically_normal();
    return {(folder / kQueueModuleFile).string(), installed.string()};
}

// "a", "a or b", "a, b or c": the places looked at, for the message.
std::string listOfPlaces(const std::vector<std::string>& paths) {
    std::string list;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) list += i + 1 == paths.size() ? " or " : ", ";
        list += paths[i];
    }
    return list;
}

}  // namespace

ModulePrintService::ModulePrintService() : ModulePrintService(defaultModulePaths()) {}

ModulePrintService::ModulePrintService(std::vector<std::string> modulePaths) : modulePaths_(std::move(modulePaths)) {}

ModulePrintService::~ModulePrintService() {
    if (handle_ != nullptr) ::dlclose(handle_);
}

QueueReply ModulePrintService::print(const QueueJob& job) {
    QueueReply reply{QueueStatus::NoModule, ""};
    if (printFunction_ == nullptr && !load(reply.detail)) return reply;
    char detail[kQueueDetailSize] = "";
    reply.status = printFunction_(job.queue.c_str(), job.title.c_str(), job.document, job.bytes.data(),
                                  job.bytes.size(), detail, sizeof detail);
    reply.detail = detail;
    return reply;
}

bool ModulePrintService::load(std::string& detail) {
    for (const std::string& path : modulePaths_) {
        // Only a missing file moves on to the next place; a module that is
        // there but broken is reported as it is.
        if (::access(path.c_str(), F_OK) != 0) continue;
        handle_ = ::dlopen(path.c_str(), kOpenFlags);
        if (handle_ == nullptr) {
            detail = ::dlerror();
            return false;
        }
        printFunction_ = reinterpret_cast<QueuePrintFunction>(::dlsym(handle_, kQueuePrintSymbol));
        if (printFunction_ == nullptr) {
            ::dlclose(handle_);
            handle_ = nullptr;
            detail = path + " is not a print-queue module of this version";
            return false;
        }
        return true;
    }
    detail = std::string(kQueueModuleFile) + " is not installed";
    if (!modulePaths_.empty()) detail += " (looked for " + listOfPlaces(modulePaths_) + ")";
    return false;
}
