/*
 * Checks that a printer sink delivers exactly the bytes it is given to the file or device it
 * names, or else reports its first error. The first non-empty write opens the destination, and
 * bytes may be held back until finish, or until the destructor if finish was not called. Once
 * something has failed, finish returns false and error keeps the same text. Tests that need a
 * certain PrinterOpening construct DeviceSink themselves; the others leave that choice to
 * makePrinterSink.
 */
#include "output/device_sink.h"

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/destination.h"
#include "platform/files.h"
#include "support/full_device.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

using DeviceSinkTest = TemporaryFolderTest;

// Every byte value, NUL and ESC included, in a repeating pattern of the given length.
std::string byteRun(std::size_t size) {
    std::string bytes;
    // 7 and 256 share no factor, so the values pass through all 256 bytes before repeating: 0, 7,
    // 14 and so on to 252, then 3.
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(i * 7 % 256);
    return bytes;
}

TEST_F(DeviceSinkTest, WritesTheExactBytesToANewFile) {
    const std::string file = path("label.prn");
    // The lengths are given because a string built from a plain literal would stop at the NUL. The
    // first write takes the first six bytes, the second the other nine, with NUL and 0xff among
    // them.
    const std::string bytes = std::string("\x1b@\x1bx\x01\n", 6) + std::string("\x1bw\x00", 3) + "\xff text";
    const std::unique_ptr<Sink> port = makePrinterSink(file);
    port->write(bytes.data(), 6);
    port->write(bytes.data() + 6, bytes.size() - 6);
    ASSERT_TRUE(port->finish()) << port->error();
    EXPECT_EQ(port->error(), "");
    EXPECT_EQ(readFile(file), bytes);
    // finish is final: a second call reports the same and leaves the file alone.
    EXPECT_TRUE(port->finish());
    EXPECT_EQ(readFile(file), bytes);
}

TEST_F(DeviceSinkTest, AnExistingFileHoldsOnlyTheNewBytes) {
    // Longer than the new bytes, as long, shorter; a sink finished or only let go.
    const std::string label = byteRun(1313);
    // If the file were not cut, the 20000-byte one would still hold 20000 - 1313 = 18687 old
    // letters after the label.
    for (const std::size_t oldSize : {std::size_t{20000}, label.size(), std::size_t{5}}) {
        for (const bool finished : {true, false}) {
            SCOPED_TRACE(std::to_string(oldSize) + (finished ? " finished" : " let go"));
            const std::string file = path("label.prn");
            // The temporary stream closes at the end of this statement, so the old bytes are in
            // the file before the sink opens it.
            std::ofstream(file) << std::string(oldSize, 'o');
            {
                // The sink lives in its own block so that its destructor has run before the file
                // is read; without finish, that is what completes the output.
                const std::unique_ptr<Sink> port = makePrinterSink(file);
                port->write(label.data(), label.size());
                if (finished) {
                    EXPECT_TRUE(port->finish()) << port->error();
                }
            }
            EXPECT_EQ(readFile(file), label);
        }
    }
}

TEST_F(DeviceSinkTest, AWriteThatFailsPartWayLeavesNoOldBytesBehindTheNew) {
    // The file may grow to 4096 bytes only: the label's 10000 stop there, with EFBIG.
    const std::string file = path("label.prn");
    std::ofstream(file) << std::string(30000, 'o');
    const std::string label = byteRun(10000);
    constexpr rlim_t kLimit = 4096;
    rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // A soft limit cannot be set above the hard one, so a hard limit under 4096 rules the test
    // out.
    if (previous.rlim_max != RLIM_INFINITY && previous.rlim_max < kLimit) GTEST_SKIP() << "file size limit too low";
    // By default SIGXFSZ ends the process when a write passes the limit. Ignoring it makes the
    // write fail with EFBIG instead, which reads "File too large".
    void (*previousHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Only the soft limit is lowered: an unprivileged process can raise it again, but not a
    // lowered hard limit.
    limited.rlim_cur = kLimit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool finished = true;
    std::string error;
    {
        const std::unique_ptr<Sink> port = makePrinterSink(file);
        port->write(label.data(), label.size());
        finished = port->finish();
        // Copied out because the sink is gone before the checks. Its block ends while the limit
        // still holds, so the destructor of the failed sink runs under it as well.
        error = port->error();
    }
    // Limit and signal handling belong to the whole process, so both are put back before the
    // results are checked.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(finished);
    EXPECT_EQ(error, "cannot write to printer " + file + ": File too large");
    EXPECT_EQ(readFile(file), label.substr(0, kLimit));
}

TEST_F(DeviceSinkTest, AFileKindDestinationThatIsNoRegularFileIsOnlyWritten) {
    // A device or a pipe outside /dev cannot be cut, and needs no cutting.
    DeviceSink port("/dev/null", PrinterOpening::file);
    port.write("abc", 3);
    EXPECT_TRUE(port.finish()) << port.error();
}

TEST_F(DeviceSinkTest, NewFileTakesItsModeFromTheUmask) {
    const std::string file = path("label.prn");
    // The umask belongs to the process and must be in place before the first write, which creates
    // the file. A requested mode of 0666 less 027 gives 0640. It is restored before the first
    // check that can leave the test.
    const mode_t previous = ::umask(027);
    const std::unique_ptr<Sink> port = makePrinterSink(file);
    port->write("x", 1);
    const bool finished = port->finish();
    ::umask(previous);
    ASSERT_TRUE(finished) << port->error();
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(DeviceSinkTest, OutputBeyondTheBufferArrivesWholeAndInOrder) {
    // Single bytes, odd-sized pieces and blocks larger than any buffer, mixed.
    const std::vector<std::size_t> pieces = {1, 1, 8191, 1, 3, 8192, 20000, 1, 65536, 5, 1};
    std::size_t total = 0;
    for (std::size_t piece : pieces) total += piece;
    const std::string bytes = byteRun(total);
    const std::string file = path("big.prn");
    const std::unique_ptr<Sink> port = makePrinterSink(file);
    // Marks where the next piece starts, so the pieces cover one run of 101932 bytes without gap
    // or overlap.
    std::size_t at = 0;
    for (std::size_t piece : pieces) {
        port->write(bytes.data() + at, piece);
        at += piece;
    }
    ASSERT_TRUE(port->finish()) << port->error();
    EXPECT_EQ(readFile(file), bytes);
}

TEST_F(DeviceSinkTest, DestructorDeliversWhatFinishWouldHave) {
    const std::string file = path("label.prn");
    {
        const std::unique_ptr<Sink> port = makePrinterSink(file);
        // Without finish the caller has no result to look at, but the bytes must still arrive.
        port->write("unchecked", 9);
    }
    EXPECT_EQ(readFile(file), "unchecked");
}

TEST_F(DeviceSinkTest, NothingWrittenLeavesNoFile) {
    const std::string file = path("label.prn");
    {
        const std::unique_ptr<Sink> port = makePrinterSink(file);
        // A write of length 0 does not count as output: it opens nothing, and finish then succeeds
        // with an empty error.
        port->write("ignored", 0);
        EXPECT_TRUE(port->finish());
        EXPECT_EQ(port->error(), "");
    }
    {
        // Creating and destroying a sink must not touch the destination either.
        const std::unique_ptr<Sink> unfinished = makePrinterSink(path("other.prn"));
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(path("other.prn")));
}

struct OpenFailureCase {
    const char* name;
    std::string destination;
    std::string error;
};

// The error can be read right after the first write, before finish. The later write and finish
// must leave its text unchanged.
TEST_F(DeviceSinkTest, DestinationThatCannotBeOpenedIsReportedAndNotCreated) {
    const std::string missingFolder = path("no-such-folder") + "/label.prn";
    const std::vector<OpenFailureCase> cases = {
        {"missing folder", missingFolder, "cannot open printer " + missingFolder + ": No such file or directory"},
        {"missing device", "/dev/cassfold-missing-lp",
         "cannot open printer /dev/cassfold-missing-lp: No such file or directory"},
        {"folder as destination", dir_.string(), "cannot open printer " + dir_.string() + ": Is a directory"},
    };
    for (const OpenFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Sink> port = makePrinterSink(c.destination);
        port->write("abc", 3);
        EXPECT_EQ(port->error(), c.error);
        port->write("def", 3);
        EXPECT_FALSE(port->finish());
        EXPECT_EQ(port->error(), c.error);
        // The folder case is exempt because that destination exists from the start.
        EXPECT_TRUE(c.destination == dir_.string() || !fs::exists(c.destination));
    }
}

TEST_F(DeviceSinkTest, OpenIsTriedOnceAndTheFirstErrorStays) {
    const std::string folder = path("late");
    const std::string file = folder + "/label.prn";
    const std::unique_ptr<Sink> port = makePrinterSink(file);
    port->write("abc", 3);
    // The folder appearing later must not let the rest of the label out without its start.
    fs::create_directory(folder);
    // A second attempt to open would succeed now and leave a file holding just "def".
    port->write("def", 3);
    EXPECT_FALSE(port->finish());
    EXPECT_EQ(port->error(), "cannot open printer " + file + ": No such file or directory");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(DeviceSinkTest, FullDeviceReportsTheWriteError) {
    const std::string full = makeFullDevice(dir_);
    if (full.empty()) GTEST_SKIP() << "no device node can be made here";
    const std::string expected = "cannot write to printer " + full + ": No space left on device";
    const std::vector<std::size_t> sizes = {1, 100000};  // held back until finish; past the buffer at once
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        // The kind is stated here, so the test does not depend on what the factory would choose
        // for this path.
        const std::unique_ptr<Sink> port = std::make_unique<DeviceSink>(full, PrinterOpening::device);
        const std::string bytes = byteRun(size);
        port->write(bytes.data(), bytes.size());
        // When the first write has already failed, this one must not replace the reported error.
        port->write(bytes.data(), bytes.size());
        EXPECT_FALSE(port->finish());
        EXPECT_EQ(port->error(), expected);
    }
}

TEST_F(DeviceSinkTest, ADevicePathIsNeverCreated) {
    // The factory gives /dev/ paths this kind; any path opened as a device must already exist.
    const std::string file = path("not-a-device");
    // The folder exists and other tests create files in it, so a sink that asked for creation
    // would succeed here; the device kind must fail instead.
    DeviceSink port(file, PrinterOpening::device);
    port.write("abc", 3);
    EXPECT_FALSE(port.finish());
    EXPECT_EQ(port.error(), "cannot open printer " + file + ": No such file or directory");
    EXPECT_FALSE(fs::exists(file));
}

// A destination is identified by its device and inode numbers. stat follows symbolic links, so
// link.prn and label.prn give the same pair, while a path with no file gives an empty list.
TEST_F(DeviceSinkTest, DestinationIdentityIsTheExistingFileItNames) {
    const std::string file = path("label.prn");
    EXPECT_TRUE(makePrinterSink(file)->destinationFiles().empty()) << "no file there yet";
    std::ofstream(file) << "old";
    ASSERT_EQ(symlink(file.c_str(), path("link.prn").c_str()), 0);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    const FileIdentity expected{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    EXPECT_EQ(makePrinterSink(file)->destinationFiles(), std::vector<FileIdentity>{expected});
    EXPECT_EQ(makePrinterSink(path("link.prn"))->destinationFiles(), std::vector<FileIdentity>{expected});
    // Asking opens nothing: the file keeps its bytes.
    EXPECT_EQ(readFile(file), "old");

    // For standard output it is the file standard output is open on, whatever lies in the folder.
    ASSERT_EQ(fstat(STDOUT_FILENO, &info), 0);
    // info now describes whatever standard output is connected to in this run, be it a terminal, a
    // pipe or a file, so the expected pair is read and not fixed.
    EXPECT_EQ(makePrinterSink(kStandardStreamName)->destinationFiles(),
              (std::vector<FileIdentity>{{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)}}));
}

}  // namespace
