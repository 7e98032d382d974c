/*
 * Asks a ModulePrintService to print with module paths that cannot work, and checks that each
 * failure comes back as QueueStatus::NoModule with a detail that fits it: no file at all, a
 * library that is no module, or a file the loader rejects. The job's content plays no part in
 * these answers.
 */
#include "output/module_print_service.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

const QueueJob kJob{"Office", "title", QueueDocument::Raw, "x", ""};

TEST(ModulePrintServiceTest, AMissingModuleIsReportedWithThePlacesLookedAt) {
    ModulePrintService service({"/nonexistent/a/cassfold-cups.so", "/nonexistent/b/cassfold-cups.so"});
    const QueueReply reply = service.print(kJob);
    EXPECT_EQ(reply.status, QueueStatus::NoModule);
    EXPECT_EQ(reply.detail,
              "cassfold-cups.so is not installed (looked for /nonexistent/a/cassfold-cups.so or "
              "/nonexistent/b/cassfold-cups.so)");
}

TEST(ModulePrintServiceTest, AFileThatIsThereButNoModuleIsReportedAsItIs) {
    // The C library: a shared object that is surely there and surely not a print-queue module.
    Dl_info libc{};
    // dladdr finds the path of the library that holds puts, wherever this system keeps it; it
    // returns 0 on failure.
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&std::puts), &libc), 0);
    const std::string notElf = (std::filesystem::temp_directory_path() / "cassfold-not-a-module.so").string();
    std::ofstream(notElf) << "not a shared object\n";

    ModulePrintService withoutEntry({"/nonexistent/cassfold-cups.so", libc.dli_fname});
    const QueueReply noEntry = withoutEntry.print(kJob);
    EXPECT_EQ(noEntry.status, QueueStatus::NoModule);
    EXPECT_EQ(noEntry.detail, std::string(libc.dli_fname) + " is not a print-queue module of this version");

    // The rejected file comes first and must be the one named: the library listed after it does
    // not hide its reason.
    ModulePrintService broken({notElf, libc.dli_fname});
    const QueueReply notLoaded = broken.print(kJob);
    EXPECT_EQ(notLoaded.status, QueueStatus::NoModule);
    EXPECT_NE(notLoaded.detail.find(notElf), std::string::npos) << "the loader's reason names the file: " << notLoaded.detail;
    std::filesystem::remove(notElf);
}

}  // namespace
