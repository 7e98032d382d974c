#pragma once
// The real print service: CUPS, through the print-queue module loaded at the first job.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "output/print_service.h"
#include "platform/shared_object.h"

// The real print service: CUPS, reached through the print-queue module, which
// is loaded at the first job. The module is looked for next to the program,
// then in the program's installed library folder.
class ModulePrintService : public PrintService {
public:
    // A service whose module is looked for in the program's folder and its installed folder.
    ModulePrintService();
    // A service whose module is looked for at these paths, in order (for tests).
    explicit ModulePrintService(std::vector<std::string> modulePaths);
    ModulePrintService(const ModulePrintService&) = delete;
    ModulePrintService& operator=(const ModulePrintService&) = delete;

    // Loads the module when not yet loaded and hands it the job; a module that
    // is missing or unusable gives NoModule with the reason.
    QueueReply print(const QueueJob& job) override;

private:
    // Finds and opens the module; the reason when it cannot.
    std::expected<void, std::string> load();

    std::vector<std::string> modulePaths_;
    std::optional<SharedObject> module_;  // let go of with the service; its code stays mapped
    QueuePrintFunction printFunction_ = nullptr;
};
