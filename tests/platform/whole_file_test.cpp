/*
 * Checks that readWholeFile returns a file's bytes unaltered and reports a missing file or a
 * folder as an error naming the path.
 */
#include "platform/files.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/temporary_folder.h"

namespace {

using WholeFileTest = TemporaryFolderTest;

TEST_F(WholeFileTest, ReadsEveryByte) {
    const std::string file = path("label.prn");
    std::string bytes;
    // As 7 shares no factor with 256, the values run through all 256 bytes, NUL and line ends
    // included.
    for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(i * 7 % 256);
    // The unnamed stream closes at the semicolon, so the bytes are written before the read.
    std::ofstream(file, std::ios::binary) << bytes;
    const std::expected<std::string, std::string> read = readWholeFile(file);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, bytes);
}

TEST_F(WholeFileTest, FailuresNameTheFile) {
    const std::string missing = path("nosuch.prn");
    EXPECT_EQ(readWholeFile(missing).error(), "cannot read " + missing + ": No such file or directory");
    const std::expected<std::string, std::string> folder = readWholeFile(dir_.string());
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error(), "cannot read " + dir_.string() + ": Is a directory");
}

}  // namespace
