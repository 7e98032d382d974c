#pragma once

#include <string>
#include <vector>

#include "output/print_service.h"

// The real print service: CUPS, reached through the print-queue module, which
// is loaded at the first job. The module is looked for next to the program,
// then in the program's installed library folder.
class ModulePrintService : public PrintService {
public:
    // A service whose module is looked for in the program's folder and its installed folder.
    ModulePrintService();
    // A service whose module is looked for at these paths, in order (for tests).
    explicit ModulePrintService(std::vector<std::string> modulePaths);
    // Lets go of the module; its code stays mapped (see load).
    ~ModulePrintService() override;
    ModulePrintService(const ModulePrintService&) = delete;
    ModulePrintService& operator=(const ModulePrintService&) = delete;

    // Loads the module when not yet loaded and hands it the job; a module that
    // is missing or unusable gives NoModule with the reason.
    QueueReply print(const QueueJob& job) override;

private:
    // Finds and opens the module; false, with the reason in detail, when it cannot.
    bool load(std::string& detail);

    std::vector<std::string> modulePaths_;
    void* handle_ = nullptr;
    QueuePrintFunction printFunction_ = nullptr;
};
