/*
 * Checks PosixFileSystem on real files in a temporary folder, and then the capture of standard
 * error. The fixture prepares and lists files with stdio and std::filesystem instead of the class
 * under test, so a mistake in that class can't hide itself. Failures are compared by their full
 * text as well as by their result.
 */
#include "platform/posix_file_system.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/error_capture.h"
#include "support/temporary_folder.h"

namespace {

class PosixFileSystemTest : public TemporaryFolderTest {
protected:
    void write(const std::string& name, const std::string& text) {
        FILE* file = std::fopen(path(name).c_str(), "wb");
        // A failed ASSERT leaves only this helper and the test goes on. The folder must exist
        // already, so "album" is created before "album/a.flac" is written.
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) found.push_back(entry.path().filename());
        // directory_iterator gives entries in no fixed order, so they are sorted before a test
        // compares them.
        std::sort(found.begin(), found.end());
        return found;
    }

    PosixFileSystem files_;
};

TEST_F(PosixFileSystemTest, TellsKindsReadsAndListsFollowingLinks) {
    write("list.m3u", "#EXTM3U\n");
    std::filesystem::create_directory(path("album"));
    write("album/a.flac", "x");
    std::filesystem::create_symlink(path("album"), path("linked"));
    // A link may be made to a target that isn't there; following it then finds nothing.
    std::filesystem::create_symlink(path("nowhere"), path("dangling"));

    EXPECT_EQ(files_.kind(path("list.m3u")), PathKind::file);
    EXPECT_EQ(files_.kind(path("album")), PathKind::folder);
    EXPECT_EQ(files_.kind(path("linked")), PathKind::folder);
    EXPECT_EQ(files_.kind(path("missing")), PathKind::missing);
    // A device exists but is neither a regular file nor a folder.
    EXPECT_EQ(files_.kind("/dev/null"), PathKind::other);
    EXPECT_EQ(files_.describe(path("missing")), "No such file or directory");
    EXPECT_EQ(files_.describe(path("album")), "Is a directory");

    const Expected<std::string> bytes = files_.read(path("list.m3u"));
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_EQ(*bytes, "#EXTM3U\n");
    const Expected<std::string> folder = files_.read(path("album"));
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error(), "Is a directory");

    const Expected<std::vector<FolderEntry>> entries = files_.list(dir_.string());
    ASSERT_TRUE(entries) << entries.error();
    // Pairs can be sorted and compared as a whole, so the test doesn't depend on the order of the
    // listing. The dangling link must be listed as missing, not left out, and a.flac must not
    // appear, as only the folder itself is listed.
    std::vector<std::pair<std::string, PathKind>> listed;
    for (const FolderEntry& entry : *entries) listed.emplace_back(entry.name, entry.kind);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, PathKind>>{{"album", PathKind::folder},
                                                                     {"dangling", PathKind::missing},
                                                                     {"linked", PathKind::folder},
                                                                     {"list.m3u", PathKind::file}}));
    const Expected<std::vector<FolderEntry>> missing = files_.list(path("missing"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "No such file or directory");
}

TEST_F(PosixFileSystemTest, WritesWholeFilesWithoutLeavingTemporaryOnes) {
    write("old-a.txt", "old\n");
    EXPECT_TRUE(files_.writeWhole(path("old-a.txt"), "new\n"));
    // Empty text still has to create a file, which the list of names below confirms.
    EXPECT_TRUE(files_.writeWhole(path("new-b.txt"), ""));
    EXPECT_EQ(readFile(path("old-a.txt")), "new\n");
    // The whole list is compared, so a temporary file left behind under whatever name would show.
    EXPECT_EQ(names(), (std::vector<std::string>{"new-b.txt", "old-a.txt"}));

    const Expected<void> failed = files_.writeWhole(path("no/such/x.txt"), "text");
    ASSERT_FALSE(failed);
    // The message names the path the caller asked for, not that of a temporary file.
    EXPECT_EQ(failed.error(), "cannot create " + path("no/such/x.txt") + ": No such file or directory");
    EXPECT_TRUE(files_.remove(path("new-b.txt")));
    // The file went with the first call, so removing it again is a failure and not a silent
    // success.
    EXPECT_FALSE(files_.remove(path("new-b.txt")));
    EXPECT_EQ(names(), (std::vector<std::string>{"old-a.txt"}));
}

TEST(DescriptorErrorCapture, CollectsWhatIsWrittenToStandardErrorAndPutsItBack) {
    DescriptorErrorCapture capture;
    ASSERT_TRUE(capture.start());
    // stderr is unbuffered, so this text has reached the descriptor before the direct write below
    // adds its 18 bytes. The two ways show that the descriptor itself is diverted and not just the
    // stdio stream.
    std::fprintf(stderr, "7: syntax error\n");
    (void)!::write(STDERR_FILENO, "bad character 'B'\n", 18);
    EXPECT_EQ(capture.stop(), "7: syntax error\nbad character 'B'\n");
    // Stopping without a start in between gives an empty text, not the earlier one again.
    EXPECT_EQ(capture.stop(), "");
    // Standard error is itself again: a second capture starts empty.
    ASSERT_TRUE(capture.start());
    EXPECT_EQ(capture.stop(), "");
}

}  // namespace
