#include "output/module_print_service.h"

#include <filesystem>
#include <utility>

#include "platform/file_opening.h"
#include "platform/program_location.h"

#ifndef CASSFOLD_INSTALLED_MODULE_FOLDER
#error "CASSFOLD_INSTALLED_MODULE_FOLDER must name the module's folder relative to the program's"
#endif

namespace {

// Where the module is installed, relative to the folder of the installed program.
constexpr const char* kInstalledModuleFolder = CASSFOLD_INSTALLED_MODULE_FOLDER;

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

QueueReply ModulePrintService::print(const QueueJob& job) {
    if (printFunction_ == nullptr) {
        if (const Expected<void> loaded = load(); !loaded) return QueueReply{QueueStatus::NoModule, loaded.error()};
    }
    QueueReply reply{QueueStatus::NoModule, ""};
    char detail[kQueueDetailSize] = "";
    reply.status = printFunction_(job.queue.c_str(), job.title.c_str(), job.document, job.bytes.data(),
                                  job.bytes.size(), detail, sizeof detail);
    reply.detail = detail;
    return reply;
}

Expected<void> ModulePrintService::load() {
    for (const std::string& path : modulePaths_) {
        // Only a missing file moves on to the next place; a module that is
        // there but broken is reported as it is.
        if (!pathExists(path)) continue;
        Expected<SharedObject> loaded = SharedObject::load(path);
        if (!loaded) return Unexpected(loaded.error());
        printFunction_ = reinterpret_cast<QueuePrintFunction>(loaded->symbol(kQueuePrintSymbol));
        if (printFunction_ == nullptr) return Unexpected(path + " is not a print-queue module of this version");
        module_.emplace(std::move(*loaded));
        return {};
    }
    std::string detail = std::string(kQueueModuleFile) + " is not installed";
    if (!modulePaths_.empty()) detail += " (looked for " + listOfPlaces(modulePaths_) + ")";
    return Unexpected(detail);
}
