/*
 * Runs PosixSideFileSource against real files, links and pipes of the host system. A test writes
 * its input into a fresh folder through file(), opens it by name, then either reads the ByteSource
 * to its end with readAll() or compares the reason for a failure. A name that cannot be opened
 * shows in the OpenedSideFile, while a failure after that shows in the ReadResult, so the two
 * stages are tested apart.
 */
#include "tape/side_file_source.h"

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

// The bytes of an opened file, or null when it could not be opened.
std::unique_ptr<ByteSource> openedOrNull(OpenedSideFile opened) {
    // The reason for a refusal is dropped here, so tests that compare reasons keep the
    // OpenedSideFile itself.
    return opened ? std::move(*opened) : nullptr;
}

// A fresh folder for each test's files, removed afterwards.
class PosixSideFileSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() overwrites the six X's in place, so it needs a writable string, and dir_ is
        // taken from pattern after the call.
        std::string pattern = ::testing::TempDir() + "side_file_source.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    // This works for a file of mode 0 too: removing a name takes rights on the folder, not on the
    // file.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes bytes to name in the folder and returns the file's path.
    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string path = dir_ + "/" + name;
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file, so the bytes are there when the caller opens the path.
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
            // A count of 0 is the end of the source. An error must leave the loop as well:
            // EXPECT_TRUE records the failure and carries on, and *got has no value then.
            if (!got || *got == 0) return bytes;
            EXPECT_LE(*got, capacity);
            bytes.append(buffer.data(), *got);
        }
    }

    // Made without a descriptor, so even "-" would be a file name to it.
    PosixSideFileSource files;
    std::string dir_;
};

TEST_F(PosixSideFileSourceTest, GivesTheFilesBytesUnchanged) {
    // Text mode is the reader's business: carriage returns and Control-Z come through.
    const std::string bytes = std::string("Title\r\n\x1a\0\xff", 10) + std::string(10000, 'x');
    // The text is 10 + 10000 bytes, the 10 given as a length because of the NUL inside. Capacity 1
    // reads byte by byte, 4096 needs at least three reads and 65536 has room for the whole file.
    for (const std::size_t capacity : {std::size_t{1}, std::size_t{4096}, std::size_t{65536}}) {
        SCOPED_TRACE(capacity);
        const std::unique_ptr<ByteSource> source = openedOrNull(files.open(file("side.txt", bytes)));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(readAll(*source, capacity), bytes);
    }
}

TEST_F(PosixSideFileSourceTest, NamesThatCannotBeReadAreRefused) {
    // POSIX lets a folder be opened for reading and fails at the read; the folder cases want the
    // refusal from open() already.
    std::filesystem::create_directory(dir_ + "/folder");
    file("plain.txt", "x");
    struct Case {
        const char* name;
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"missing file", dir_ + "/missing.txt", "No such file or directory"},
        {"directory", dir_ + "/folder", "Is a directory"},
        {"directory with trailing slash", dir_ + "/folder/", "Is a directory"},
        {"current directory", ".", "Is a directory"},
        {"empty name", "", "No such file or directory"},
        {"file below a missing folder", dir_ + "/nowhere/x.txt", "No such file or directory"},
        {"file below a file", dir_ + "/plain.txt/x.txt", "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedSideFile opened = files.open(c.path);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error(), c.reason);
    }
}

TEST_F(PosixSideFileSourceTest, UnreadableFileIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    const std::string path = file("secret.txt", "hidden\n");
    // Mode 0 takes the read right from the owner too, so it is set after file() has written the
    // bytes.
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const OpenedSideFile opened = files.open(path);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error(), "Permission denied");
}

TEST_F(PosixSideFileSourceTest, EachOpenStartsAtTheBeginning) {
    const std::string path = file("again.txt", "same bytes");
    // Both rounds use the same files object, so a read position kept between opens would leave the
    // second round empty.
    for (int round = 0; round < 2; ++round) {
        const std::unique_ptr<ByteSource> source = openedOrNull(files.open(path));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(readAll(*source, 4), "same bytes");
    }
}

TEST_F(PosixSideFileSourceTest, ReadErrorIsReportedWithItsReason) {
    // A process's own memory at address 0 is not mapped: the read fails with EIO.
    const std::unique_ptr<ByteSource> source = openedOrNull(files.open("/proc/self/mem"));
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
    // stat() follows links, so the expected device and inode are those of side.txt itself, also
    // for the name link.txt.
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    const FileIdentity expected{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    for (const std::string& name : {path, dir_ + "/link.txt", dir_ + "/./side.txt"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<ByteSource> source = openedOrNull(files.open(name));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->identity(), expected);
    }
    // This file holds the same single byte and exists at the same time, so an identity made from
    // contents would wrongly match.
    const std::unique_ptr<ByteSource> other = openedOrNull(files.open(file("other.txt", "x")));
    EXPECT_NE(other->identity(), expected);
}

// "-" is the descriptor the source was given, once; a source given none
// takes "-" as a file of that name.
TEST_F(PosixSideFileSourceTest, DashIsTheStandardInputGivenOnce) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    FileDescriptor reading(ends[0]);
    FileDescriptor writing(ends[1]);
    const std::string text = "Piped\nTrack\n";
    // These 12 bytes fit in an empty pipe, so the write returns although nobody is reading yet.
    ASSERT_EQ(write(writing.get(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // A pipe gives its end once the last writing descriptor is closed; with this one open,
    // readAll() would wait forever for more.
    writing.close();
    PosixSideFileSource withInput(std::move(reading));
    std::unique_ptr<ByteSource> piped = openedOrNull(withInput.open("-"));
    ASSERT_NE(piped, nullptr);
    EXPECT_EQ(readAll(*piped, 4), text);
    const OpenedSideFile again = withInput.open("-");
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error(), "standard input is read once, as the first \"-\"");

    file("-", "A file called dash\n");
    const std::filesystem::path previous = std::filesystem::current_path();
    // "-" is a relative name, so the folder holding that file has to be the current one while it
    // is opened.
    std::filesystem::current_path(dir_);
    PosixSideFileSource filesOnly;
    std::unique_ptr<ByteSource> named = openedOrNull(filesOnly.open("-"));
    // Put back before the assertion: a failed ASSERT_NE leaves the function at once, and the
    // process would stay in a folder that TearDown() removes. The opened file can still be read,
    // as its name no longer matters.
    std::filesystem::current_path(previous);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(readAll(*named, 64), "A file called dash\n");
}

}  // namespace
