#include "platform/atomic_file.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/signal_cleanup.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDocument = "label.pdf";
constexpr const char* kText = "%PDF- whole";

struct Kind {
    TemporaryFile temporary;
    const char* name;
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

class AtomicFileTest : public TemporaryFolderTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        TemporaryFolderTest::SetUp();
        // Forked, so that the child shares the folder made here.
        GTEST_FLAG_SET(death_test_style, "fast");
    }

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    }
    // Whether a hidden temporary file of the document is in the folder.
    bool hiddenTemporary() const {
        const std::vector<std::string> found = names();
        return std::any_of(found.begin(), found.end(),
                           [](const std::string& name) { return name.rfind(std::string(".") + kDocument + ".", 0) == 0; });
    }
    // Creates the temporary file and writes text into it, closing the descriptor as a writer does.
    static void writeInto(AtomicFile& file, const std::string& text) {
        Expected<FileDescriptor> fd = file.create();
        ASSERT_TRUE(fd.hasValue()) << fd.error();
        ASSERT_EQ(::write(fd->get(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
};

TEST_P(AtomicFileTest, TheNameShowsOnlyTheWholeFile) {
    const mode_t old = ::umask(022);
    AtomicFile file(path(kDocument), GetParam().temporary);
    ASSERT_NO_FATAL_FAILURE(writeInto(file, kText));
    // An unnamed file shows nowhere; a named one only under its hidden name.
    EXPECT_EQ(hiddenTemporary(), GetParam().temporary == TemporaryFile::named);
    EXPECT_FALSE(fs::exists(path(kDocument)));
    ASSERT_TRUE(file.commit().hasValue());
    ::umask(old);
    EXPECT_EQ(names(), std::vector<std::string>{kDocument});
    EXPECT_EQ(readFile(path(kDocument)), kText);
    struct stat info {};
    ASSERT_EQ(::stat(path(kDocument).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_P(AtomicFileTest, AReplacedFileKeepsItsModeAndADiscardLeavesItAsItWas) {
    std::ofstream(path(kDocument)) << "old";
    ASSERT_EQ(::chmod(path(kDocument).c_str(), 0600), 0);
    {
        AtomicFile dropped(path(kDocument), GetParam().temporary);
        ASSERT_NO_FATAL_FAILURE(writeInto(dropped, "dropped"));
    }
    EXPECT_EQ(names(), std::vector<std::string>{kDocument});
    EXPECT_EQ(readFile(path(kDocument)), "old");
    AtomicFile file(path(kDocument), GetParam().temporary);
    ASSERT_NO_FATAL_FAILURE(writeInto(file, kText));
    ASSERT_TRUE(file.commit().hasValue());
    EXPECT_EQ(readFile(path(kDocument)), kText);
    struct stat info {};
    ASSERT_EQ(::stat(path(kDocument).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(names(), std::vector<std::string>{kDocument});
}

// A signal that ends the program while the file is written leaves no file,
// under any name, and the name as it was.
TEST_P(AtomicFileTest, AnEndingSignalMidwayLeavesNothing) {
    EXPECT_EXIT(
        {
            const SignalCleanup cleanup;
            AtomicFile file(path(kDocument), GetParam().temporary);
            Expected<FileDescriptor> fd = file.create();
            if (!fd || ::write(fd->get(), "half", 4) != 4) std::_Exit(2);
            ::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(names(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, AtomicFileTest,
                         ::testing::Values(Kind{TemporaryFile::unnamedWherePossible, "unnamed"},
                                           Kind{TemporaryFile::named, "named"}),
                         [](const ::testing::TestParamInfo<Kind>& kind) { return std::string(kind.param.name); });

using UnnamedFileTest = AtomicFileTest;

// Not even SIGKILL, which no program can act on, leaves an unnamed file behind.
TEST_F(UnnamedFileTest, KilledOutrightItLeavesNothing) {
    EXPECT_EXIT(
        {
            AtomicFile file(path(kDocument));
            Expected<FileDescriptor> fd = file.create();
            if (!fd || ::write(fd->get(), "half", 4) != 4) std::_Exit(2);
            ::raise(SIGKILL);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(names(), std::vector<std::string>{});
}

}  // namespace
