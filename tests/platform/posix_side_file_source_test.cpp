/*
 * Tests PosixSideFileSource, which opens a file by name and returns either a source of its bytes
 * or the error number that explains the refusal. Each test works on real files in a fresh folder,
 * and readAll drains a source until a read gives zero bytes. The tests cover unchanged bytes at
 * several read sizes, refused names, errors while reading, and an identity that belongs to the
 * file rather than to its name.
 */
#include "platform/posix_side_file_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A fresh folder for each test's files, removed afterwards.
class PosixSideFileSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "side_file_source.XXXXXX";
        // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
        // call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes bytes to name in the folder and returns the file's path.
    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string path = dir_ + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Every byte the source gives, read in reads of at most capacity bytes.
    static std::string readAll(ByteSource& source, std::size_t capacity) {
        std::string bytes;
        std::vector<char> buffer(capacity);
        for (;;) {
            const ReadResult got = source.read(buffer.data(), buffer.size());
            EXPECT_TRUE(got) << got.error();
            // Zero bytes mean the end of the file. An error also has to end the loop, which would
            // otherwise repeat the failing read.
            if (!got || *got == 0) return bytes;
            EXPECT_LE(*got, capacity);
            bytes.append(buffer.data(), *got);
        }
    }

    PosixSideFileSource files;
    std::string dir_;
};

TEST_F(PosixSideFileSourceTest, GivesTheFilesBytesUnchanged) {
    // Text mode is the reader's business: carriage returns and Control-Z come through.
    const std::string bytes = std::string("Title\r\n\x1a\0\xff", 10) + std::string(10000, 'x');
    // The text is 10,010 bytes long, so these sizes cover reading byte by byte, reading in several
    // pieces, and a buffer larger than the whole file.
    for (const std::size_t capacity : {std::size_t{1}, std::size_t{4096}, std::size_t{65536}}) {
        SCOPED_TRACE(capacity);
        const std::unique_ptr<ByteSource> source = files.open(file("side.txt", bytes)).bytes;
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(readAll(*source, capacity), bytes);
    }
}

TEST_F(PosixSideFileSourceTest, NamesThatCannotBeReadAreRefused) {
    std::filesystem::create_directory(dir_ + "/folder");
    file("plain.txt", "x");
    struct Case {
        const char* name;
        std::string path;
        int errorNumber;
    };
    // The expected numbers tell a name that is not there (ENOENT) from a folder (EISDIR) and from
    // a path that runs through a plain file (ENOTDIR).
    const std::vector<Case> cases = {
        {"missing file", dir_ + "/missing.txt", ENOENT},
        {"directory", dir_ + "/folder", EISDIR},
        {"directory with trailing slash", dir_ + "/folder/", EISDIR},
        {"current directory", ".", EISDIR},
        {"empty name", "", ENOENT},
        {"file below a missing folder", dir_ + "/nowhere/x.txt", ENOENT},
        {"file below a file", dir_ + "/plain.txt/x.txt", ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedSideFile opened = files.open(c.path);
        EXPECT_EQ(opened.bytes, nullptr);
        EXPECT_EQ(opened.errorNumber, c.errorNumber);
    }
}

TEST_F(PosixSideFileSourceTest, UnreadableFileIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    const std::string path = file("secret.txt", "hidden\n");
    // Mode 0 takes reading away from the owner too, while the file still exists, so the refusal
    // must be EACCES and not ENOENT.
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const OpenedSideFile opened = files.open(path);
    EXPECT_EQ(opened.bytes, nullptr);
    EXPECT_EQ(opened.errorNumber, EACCES);
}

TEST_F(PosixSideFileSourceTest, EachOpenStartsAtTheBeginning) {
    const std::string path = file("again.txt", "same bytes");
    for (int round = 0; round < 2; ++round) {
        const std::unique_ptr<ByteSource> source = files.open(path).bytes;
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(readAll(*source, 4), "same bytes");
    }
}

TEST_F(PosixSideFileSourceTest, ReadErrorIsReportedWithItsReason) {
    // A process's own memory at address 0 is not mapped: the read fails with EIO.
    const std::unique_ptr<ByteSource> source = files.open("/proc/self/mem").bytes;
    if (source == nullptr) GTEST_SKIP() << "no /proc/self/mem here";
    char buffer[16];
    const ReadResult got = source->read(buffer, sizeof buffer);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), std::strerror(EIO));
}

TEST_F(PosixSideFileSourceTest, IdentityIsTheFileWhateverItsName) {
    const std::string path = file("side.txt", "x");
    ASSERT_EQ(symlink(path.c_str(), (dir_ + "/link.txt").c_str()), 0);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // An inode number is unique only within its device, so it takes both to identify a file.
    const FileIdentity expected{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    // The real path, a link to it and a second spelling of the path must all lead to one identity.
    for (const std::string& name : {path, dir_ + "/link.txt", dir_ + "/./side.txt"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<ByteSource> source = files.open(name).bytes;
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->identity(), expected);
    }
    // The contents are the same as those of side.txt, which shows that the identity does not come
    // from the bytes.
    const std::unique_ptr<ByteSource> other = files.open(file("other.txt", "x")).bytes;
    EXPECT_NE(other->identity(), expected);
}

}  // namespace
