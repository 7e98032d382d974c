#include "platform/file_writing.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    std::expected<PrivateFolder, std::string> first = PrivateFolder::make();
    std::expected<PrivateFolder, std::string> second = PrivateFolder::make();
    setenv("TMPDIR", path("missing").c_str(), 1);
    const std::expected<PrivateFolder, std::string> none = PrivateFolder::make();
    if (saved != nullptr) {
        setenv("TMPDIR", savedValue.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }

    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    const fs::path firstPath = fs::path(first->pathOf("a")).parent_path();
    const fs::path secondPath = fs::path(second->pathOf("a")).parent_path();
    EXPECT_NE(firstPath, secondPath);
    EXPECT_EQ(firstPath.parent_path(), dir_);
    struct stat info {};
    ASSERT_EQ(stat(firstPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_FALSE(none.has_value());
    EXPECT_EQ(none.error().rfind("cannot make a temporary folder in " + path("missing") + ": ", 0), 0u) << none.error();
}

// A helper killed while it wrote leaves its own hidden temporary file (and
// anything else) beside the document; the folder goes with all of it.
TEST_F(PrivateFolderTest, TheFolderGoesWithEverythingInIt) {
    fs::path folder;
    {
        std::expected<PrivateFolder, std::string> made = PrivateFolder::make(dir_.string());
        ASSERT_TRUE(made.has_value());
        const std::string file = made->pathOf("label.pdf");
        folder = fs::path(file).parent_path();
        std::ofstream(file) << "half";
        std::ofstream(made->pathOf(".label.pdf.Xy12Zq")) << "left by a killed helper";
        fs::create_directories(folder / "inner" / "deeper");
        std::ofstream(folder / "inner" / "deeper" / "file") << "deep";
        // A link is removed, never what it leads to.
        std::ofstream(path("outside")) << "not ours";
        fs::create_symlink(path("outside"), folder / "link");
        fs::create_directory_symlink(dir_, folder / "folder-link");
        PrivateFolder moved(std::move(*made));  // the folder is the new owner's alone
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(readFile(path("outside")), "not ours");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(PrivateFolderTest, RemovalTakesManyEntriesAndDoesNothingTheSecondTime) {
    std::expected<PrivateFolder, std::string> made = PrivateFolder::make(dir_.string());
    ASSERT_TRUE(made.has_value());
    const fs::path folder = fs::path(made->pathOf("x")).parent_path();
    // More entries than one read of the folder returns, removed while it is read.
    for (int index = 0; index < 500; ++index) std::ofstream(folder / ("entry-with-a-longish-name-" + std::to_string(index)));
    made->remove();
    EXPECT_FALSE(fs::exists(folder));
    fs::create_directory(folder);  // someone else's folder by the same name now
    made->remove();
    EXPECT_TRUE(fs::exists(folder));
}

}  // namespace
