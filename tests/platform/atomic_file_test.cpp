#include "platform/file_writing.h"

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

#include "platform/signals.h"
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
        std::expected<FileDescriptor, std::string> fd = file.create();
        ASSERT_TRUE(fd.has_value()) << fd.error();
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
    ASSERT_TRUE(file.commit().has_value());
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
    ASSERT_TRUE(file.commit().has_value());
    EXPECT_EQ(readFile(path(kDocument)), kText);
    struct stat info {};
    ASSERT_EQ(::stat(path(kDocument).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(names(), std::vector<std::string>{kDocument});
}

// The replaced file's set-ID bits are not passed on to new contents, and a
// file no one may write is not replaced, not even by root.
TEST_P(AtomicFileTest, NeitherSetIdBitsNorAReadOnlyFileAreCarriedOver) {
    const std::pair<mode_t, mode_t> passedOn[] = {{04755, 0755}, {02750, 0750}, {06711, 0711}, {0640, 0640}};
    for (const auto& [before, after] : passedOn) {
        SCOPED_TRACE(before);
        std::ofstream(path(kDocument)) << "old";
        ASSERT_EQ(::chmod(path(kDocument).c_str(), before), 0);
        AtomicFile file(path(kDocument), GetParam().temporary);
        ASSERT_NO_FATAL_FAILURE(writeInto(file, kText));
        ASSERT_TRUE(file.commit().has_value());
        struct stat info {};
        ASSERT_EQ(::stat(path(kDocument).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, after);
    }
    ASSERT_EQ(::chmod(path(kDocument).c_str(), 0444), 0);
    AtomicFile readOnly(path(kDocument), GetParam().temporary);
    ASSERT_NO_FATAL_FAILURE(writeInto(readOnly, "new"));
    const std::expected<void, std::string> refused = readOnly.commit();
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), "Permission denied");
    EXPECT_EQ(readFile(path(kDocument)), kText);
    EXPECT_EQ(names(), std::vector<std::string>{kDocument});
}

// A file kept by commitKeepingOld comes back on undo and goes on settle;
// commitNew never goes over anything.
TEST_P(AtomicFileTest, KeepsTheReplacedFileUntilSettledOrUndone) {
    std::ofstream(path(kDocument)) << "old";
    {
        AtomicFile file(path(kDocument), GetParam().temporary);
        ASSERT_NO_FATAL_FAILURE(writeInto(file, "new"));
        ASSERT_TRUE(file.commitKeepingOld().has_value());
        EXPECT_EQ(readFile(path(kDocument)), "new");
        EXPECT_EQ(names().size(), 2u);  // the old one, aside
        file.undo();
    }
    EXPECT_EQ(readFile(path(kDocument)), "old");
    EXPECT_EQ(names(), std::vector<std::string>{kDocument});
    {
        AtomicFile file(path(kDocument), GetParam().temporary);
        ASSERT_NO_FATAL_FAILURE(writeInto(file, "new"));
        ASSERT_TRUE(file.commitKeepingOld().has_value());
        file.settle();
        file.undo();  // nothing left to undo
    }
    EXPECT_EQ(readFile(path(kDocument)), "new");
    EXPECT_EQ(names(), std::vector<std::string>{kDocument});

    AtomicFile over(path(kDocument), GetParam().temporary);
    ASSERT_NO_FATAL_FAILURE(writeInto(over, "newer"));
    const std::expected<void, std::string> refused = over.commitNew();
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), "File exists");
    EXPECT_EQ(readFile(path(kDocument)), "new");
    ASSERT_EQ(::unlink(path(kDocument).c_str()), 0);
    AtomicFile fresh(path(kDocument), GetParam().temporary);
    ASSERT_NO_FATAL_FAILURE(writeInto(fresh, "fresh"));
    ASSERT_TRUE(fresh.commitNew().has_value());
    fresh.undo();
    EXPECT_EQ(names(), std::vector<std::string>{});
}

// A signal that ends the program while the file is written leaves no file,
// under any name, and the name as it was.
TEST_P(AtomicFileTest, AnEndingSignalMidwayLeavesNothing) {
    EXPECT_EXIT(
        {
            const SignalCleanup cleanup;
            AtomicFile file(path(kDocument), GetParam().temporary);
            auto fd = file.create();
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
            auto fd = file.create();
            if (!fd || ::write(fd->get(), "half", 4) != 4) std::_Exit(2);
            ::raise(SIGKILL);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(names(), std::vector<std::string>{});
}

}  // namespace
