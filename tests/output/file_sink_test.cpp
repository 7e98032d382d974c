/*
 * Checks how a FileSink delivers a document to disk: bytes go in through write(), and only
 * finish() puts them under the target name. The tests write to paths in the fixture's folder,
 * finish or drop the sink, and then look from outside with stat, a read or a folder listing, so
 * that a stray temporary shows up as well. A regular file is replaced as a whole and keeps its
 * mode, while pipes and character devices get the bytes directly. A failure makes finish() return
 * false, and error() then tells why.
 */
#include "output/file_sink.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/full_device.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

class FileTest : public TemporaryFolderTest {
protected:
    // Names in the folder, hidden ones included.
    std::vector<std::string> names() const {
        // The order of a directory_iterator is unspecified, so a test that expects more than one
        // name has to sort the result before comparing.
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename().string());
        return found;
    }
};

TEST_F(FileTest, CommitPutsTheWholeDocumentUnderItsNameOnly) {
    const std::string file = path("label.pdf");
    // Written after a 4-byte piece, so the committed file must hold 200,004 bytes in the order of
    // the two writes.
    const std::string big(200000, '\x01');
    FileSink out(file);
    out.write("%PDF", 4);
    out.write(big.data(), big.size());
    EXPECT_FALSE(fs::exists(file));  // nothing under the name before the commit
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(out.error(), "");
    EXPECT_EQ(readFile(file), "%PDF" + big);
    EXPECT_EQ(names(), std::vector<std::string>{"label.pdf"});
    EXPECT_TRUE(out.finish());  // a second commit changes nothing
}

TEST_F(FileTest, ModeFollowsTheUmask) {
    // The umask belongs to the whole process, so it is put back before the first ASSERT that could
    // leave the test early. With 022, a file created with 0666 ends up as 0666 & ~022 = 0644.
    const mode_t old = umask(022);
    const std::string file = path("label.png");
    FileSink out(file);
    out.write("x", 1);
    const bool committed = out.finish();
    umask(old);
    ASSERT_TRUE(committed);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(FileTest, DroppedWithoutCommitLeavesTheOldFileAndNoTemporary) {
    const std::string file = path("label.pdf");
    // The unnamed stream closes at the end of the statement, so "old" is on disk before the sink
    // starts.
    std::ofstream(file) << "old";
    {
        // The inner scope ends the sink's life without finish(), so its destructor has to discard
        // the new bytes.
        FileSink out(file);
        out.write("new", 3);
    }
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"label.pdf"});
}

TEST_F(FileTest, EmptyDocumentIsStillAFile) {
    const std::string file = path("empty.svg");
    FileSink out(file);
    // Nothing was written, yet the commit still creates a file; the helper and queue sinks, by
    // contrast, do nothing without bytes.
    ASSERT_TRUE(out.finish());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(readFile(file), "");
}

TEST_F(FileTest, FailuresNameTheFileAndLeaveNothing) {
    struct FailureCase {
        const char* name;
        std::string file;
        std::string error;
    };
    fs::create_directory(dir_ / "taken");
    // A missing parent folder is reported as a failure to create, while a target that is itself a
    // folder is reported as a failure to write, with or without the trailing slash. The path
    // appears in the message just as it was given.
    const FailureCase cases[] = {
        {"missing folder", path("nowhere/label.pdf"), "cannot create " + path("nowhere/label.pdf") + ": No such file or directory"},
        {"name of a folder", path("taken"), "cannot write " + path("taken") + ": Is a directory"},
        {"name ending in a slash", path("taken/"), "cannot write " + path("taken/") + ": Is a directory"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        FileSink out(c.file);
        out.write("data", 4);
        EXPECT_FALSE(out.finish());
        EXPECT_EQ(out.error(), c.error);
        // Only the folder made above may remain; with the check below, this covers a temporary
        // left beside the target or inside it.
        EXPECT_EQ(names(), std::vector<std::string>{"taken"});
        EXPECT_TRUE(fs::is_empty(dir_ / "taken"));
    }
}

TEST_F(FileTest, DevicesAndPipesAreWrittenInPlace) {
    const std::string fifo = path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opened for reading and writing here, so opening it to write does not wait for a reader.
    const int reader = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    FileSink out(fifo);
    out.write("label", 5);
    EXPECT_TRUE(out.finish()) << out.error();
    // Zeroed and longer than the five bytes expected, so the text is terminated for EXPECT_STREQ.
    char got[8] = {};
    // The descriptor is non-blocking, so with an empty pipe this read would fail at once instead
    // of hanging the test.
    EXPECT_EQ(::read(reader, got, sizeof got), 5);
    ::close(reader);
    EXPECT_STREQ(got, "label");
    EXPECT_EQ(names(), std::vector<std::string>{"pipe"}) << "no temporary file beside a pipe";
}

TEST_F(FileTest, ADeviceThatFailsEveryWriteIsReportedAndStaysADevice) {
    const std::string full = makeFullDevice(dir_);
    if (full.empty()) GTEST_SKIP() << "no device node can be made here";
    FileSink out(full);
    out.write("label", 5);
    EXPECT_FALSE(out.finish());
    EXPECT_EQ(out.error(), "cannot write " + full + ": No space left on device");
    struct stat after {};
    // lstat does not follow links, so a symbolic link or regular file put in the device's place
    // would be noticed.
    ASSERT_EQ(::lstat(full.c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(names(), std::vector<std::string>{"full"}) << "no temporary file beside a device";
}

// A document written over an existing file keeps that file's mode (never
// the wider one a new file would get) and, as root, its owner; a symbolic
// link to it stays a link.
TEST_F(FileTest, AReplacedFileKeepsItsModeOwnerAndLink) {
    // A new file would get 0644 under this umask, so the 0600 found later can only come from the
    // file that was replaced.
    const mode_t old = umask(022);
    const std::string file = path("private.pdf");
    std::ofstream(file) << "secret";
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    // Giving a file to another user takes privileges, so the owner is changed and checked only
    // when running as root.
    const bool root = ::geteuid() == 0;
    constexpr uid_t kSomeoneElse = 4321;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), kSomeoneElse, kSomeoneElse), 0);
    }
    FileSink out(file);
    out.write("new", 3);
    EXPECT_TRUE(out.finish()) << out.error();
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // 07777 also takes in the set-user-ID, set-group-ID and sticky bits, none of which may have
    // appeared.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(info.st_uid, kSomeoneElse);
        EXPECT_EQ(info.st_gid, kSomeoneElse);
    }
    EXPECT_EQ(readFile(file), "new");

    // The target is relative and so resolves against the link's own folder, not the working
    // directory. The write through the link has to land in private.pdf.
    fs::create_symlink("private.pdf", path("link.pdf"));
    FileSink throughLink(path("link.pdf"));
    throughLink.write("newer", 5);
    EXPECT_TRUE(throughLink.finish()) << throughLink.error();
    umask(old);
    EXPECT_TRUE(fs::is_symlink(path("link.pdf")));
    EXPECT_EQ(readFile(file), "newer");
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    std::vector<std::string> found = names();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"link.pdf", "private.pdf"}));
}

}  // namespace
