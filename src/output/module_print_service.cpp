/*
 * Hands print jobs to a function found in a module that is loaded when the first job needs it. A
 * non-null printFunction_ marks the module as loaded, so later jobs skip load and call straight
 * through. When load fails, its reason becomes the reply's detail.
 */
#include "output/module_print_service.h"

#include <utility>

#include "platform/files.h"
#include "platform/shared_object.h"

ModulePrintService::ModulePrintService() : ModulePrintService(modulePlaces(kQueueModuleFile)) {}

ModulePrintService::ModulePrintService(std::vector<std::string> modulePaths) : modulePaths_(std::move(modulePaths)) {}

QueueReply ModulePrintService::print(const QueueJob& job) {
    if (printFunction_ == nullptr) {
        if (const std::expected<void, std::string> loaded = load(); !loaded) return QueueReply{QueueStatus::NoModule, loaded.error()};
    }
    QueueReply reply{QueueStatus::NoModule, ""};
    // Starts empty and is read back as a C string, so a module that writes nothing leaves an empty
    // detail.
    char detail[kQueueDetailSize] = "";
    reply.status = printFunction_(job.queue.c_str(), job.title.c_str(), job.document, job.media.c_str(),
                                  job.bytes.data(), job.bytes.size(), detail, sizeof detail);
    reply.detail = detail;
    return reply;
}

std::expected<void, std::string> ModulePrintService::load() {
    for (const std::string& path : modulePaths_) {
        // Only a missing file moves on to the next place; a module that is
        // there but broken is reported as it is.
        if (!pathExists(path)) continue;
        std::expected<SharedObject, std::string> loaded = SharedObject::load(path);
        if (!loaded) return std::unexpected(loaded.error());
        printFunction_ = reinterpret_cast<QueuePrintFunction>(loaded->symbol(kQueuePrintSymbol));
        // The pointer is still null on this path, so the next job tries to load again.
        if (printFunction_ == nullptr) return std::unexpected(path + " is not a print-queue module of this version");
        module_.emplace(std::move(*loaded));
        return {};
    }
    // Reached only when no path in the list exists, or the list is empty.
    std::string detail = std::string(kQueueModuleFile) + " is not installed";
    if (!modulePaths_.empty()) detail += " (looked for " + listOfPlaces(modulePaths_) + ")";
    return std::unexpected(detail);
}
