#include "platform/private_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

using PrivateFolderTest = TemporaryFolderTest;

TEST_F(PrivateFolderTest, FoldersAreFreshOwnerOnlyAndUnderTmpdir) {
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved != nullptr ? saved : "";
    setenv("TMPDIR", dir_.c_str(), 1);
    Expected<PrivateFolder> first = PrivateFolder::make();
    Expected<PrivateFolder> second = PrivateFolder::make();
    setenv("TMPDIR", path("missing").c_str(), 1);
    const Expected<PrivateFolder> none = PrivateFolder::make();
    if (saved != nullptr) {
        setenv("TMPDIR", savedValue.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }

    ASSERT_TRUE(first.hasValue());
    ASSERT_TRUE(second.hasValue());
    const fs::path firstPath = fs::path(first->keep("a")).parent_path();
    const fs::path secondPath = fs::path(second->keep("a")).parent_path();
    EXPECT_NE(firstPath, secondPath);
    EXPECT_EQ(firstPath.parent_path(), dir_);
    struct stat info {};
    ASSERT_EQ(stat(firstPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_FALSE(none.hasValue());
    EXPECT_EQ(none.error().rfind("cannot make a temporary folder in " + path("missing") + ": ", 0), 0u) << none.error();
}

TEST_F(PrivateFolderTest, TheFolderGoesWithTheFileKeptInIt) {
    fs::path folder;
    {
        Expected<PrivateFolder> made = PrivateFolder::make(dir_.string());
        ASSERT_TRUE(made.hasValue());
        const std::string file = made->keep("label.pdf");
        folder = fs::path(file).parent_path();
        std::ofstream(file) << "half";
        PrivateFolder moved(std::move(*made));  // the folder is the new owner's alone
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
