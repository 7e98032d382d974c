/*
 * Tests findExecutable on a small tree of folders, and checks that programFolder names the folder
 * this test program was started from.
 */
#include "platform/process.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(FindExecutable, TakesTheFirstFolderThatHasIt) {
    std::string pattern = (fs::temp_directory_path() / "cassfold-find-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir_ = pattern;
    auto path = [&dir_](const std::string& name) { return (dir_ / name).string(); };
    fs::create_directory(dir_ / "a");
    fs::create_directory(dir_ / "b");
    fs::create_directory(dir_ / "c");
    std::ofstream(path("a/tool")) << "not executable";
    std::ofstream(path("b/tool")) << "#!/bin/sh\n";
    fs::permissions(path("b/tool"), fs::perms::owner_all);
    std::ofstream(path("c/tool")) << "#!/bin/sh\n";
    fs::permissions(path("c/tool"), fs::perms::owner_all);
    // The empty folder name yields nothing, a/tool is passed over because it is not executable,
    // and b/tool wins over c/tool by coming first.
    EXPECT_EQ(findExecutable("tool", {"", path("a"), path("b"), path("c")}), path("b/tool"));
    EXPECT_EQ(findExecutable("tool", {path("a")}), "");
    EXPECT_EQ(findExecutable("other", {path("b"), path("c")}), "");
    fs::remove_all(dir_);
}

TEST(ProgramFolder, IsTheFolderOfThisTestProgram) {
    const std::string folder = programFolder();
    ASSERT_FALSE(folder.empty());
    // Relies on the test binary being called platform_tests; renaming it would break this check.
    EXPECT_TRUE(fs::exists(folder + "/platform_tests"));
}

}  // namespace
