/*
 * Checks a stream that reads files in text mode: carriage returns vanish, and a Control-Z ends the
 * input. Tests write files into a temporary folder and read them through the stream, mostly one
 * stream reused for many files. They therefore also pin down what open, close and a failed open do
 * to the stream's state and to the file held before.
 */
#include "platform/text_file_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Taken from the buffer itself, so the cases built around block boundaries move along when its
// size changes.
constexpr std::size_t kBlock = TextFileBuffer::kBlockSize;

// A fresh folder for each test's files, removed afterwards.
class TextFileInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "text_file_input.XXXXXX";
        // The six X are replaced in the string itself; dir_ takes the finished name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes bytes to name in the folder and returns the file's path.
    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string dir_;
};

// Everything the stream still delivers, read through the stream so that its
// state records the end.
std::string readAll(std::istream& in) {
    std::string text;
    // The get that finds no more sets both eof and fail, so the stream reads again only after
    // clear(), close() or a new open().
    for (char c; in.get(c);) text += c;
    return text;
}

struct ContentCase {
    const char* name;
    std::string bytes;     // what the file holds
    std::string expected;  // what the stream delivers
};

TEST_F(TextFileInputTest, DeliversTheFileInTextMode) {
    // The first CR is the last byte of block one and its LF the first byte of block two, so the
    // pair is never seen in one block.
    const std::string lines = std::string(kBlock - 1, 'a') + "\r\n" + std::string(kBlock, 'b') + "\r\n";
    // Text after a Control-Z is joined with + because a hex escape takes every hex digit that
    // follows: "\x1aafter" would swallow the a, a and f. The two blocks of carriage returns filter
    // down to nothing, which must lead to another read and not be taken for the end of the file.
    const std::vector<ContentCase> cases = {
        {"plain lines", "one\ntwo\n", "one\ntwo\n"},
        {"crlf line ends", "one\r\ntwo\r\n", "one\ntwo\n"},
        {"lone carriage returns dropped", "a\rb\r\rc\r", "abc"},
        {"control-z ends the file", std::string("before\x1a") + "after\r\nmore\n", "before"},
        {"control-z first", std::string("\x1a") + "hidden", ""},
        {"control-z after the last line", std::string("last\r\n\x1a") + "junk", "last\n"},
        {"empty file", "", ""},
        {"other bytes kept", std::string("a\0b\x1b\x80\xff\t", 7), std::string("a\0b\x1b\x80\xff\t", 7)},
        {"crlf split across a block boundary", lines, std::string(kBlock - 1, 'a') + "\n" + std::string(kBlock, 'b') + "\n"},
        {"a block of carriage returns only", std::string(kBlock, '\r') + std::string(kBlock, '\r') + "z", "z"},
        {"control-z in a later block", std::string(kBlock + 5, 'x') + "\x1a" + std::string(kBlock, 'y'),
         std::string(kBlock + 5, 'x')},
        {"several blocks", std::string(3 * kBlock + 17, 'q'), std::string(3 * kBlock + 17, 'q')},
    };
    // One stream serves all the cases, so anything left over from one file would show up in the
    // next.
    SideFileStream stream;
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(stream.open(file("input.txt", c.bytes).c_str()));
        EXPECT_TRUE(stream.good());
        EXPECT_EQ(readAll(stream), c.expected);
        EXPECT_TRUE(stream.eof());
        // Asking again after the end, or after a Control-Z, gives nothing more.
        stream.clear();
        // With eof cleared the read reaches the buffer again. After a Control-Z, bytes such as
        // "hidden" still lie unread in the file, so the end has to be remembered.
        EXPECT_EQ(readAll(stream), "");
        stream.close();
    }
}

TEST_F(TextFileInputTest, LinesOfACrlfFileComeWithoutCarriageReturns) {
    SideFileStream stream;
    ASSERT_TRUE(stream.open(file("crlf.txt", "Title\r\nTrack one\r\n\r\nlast").c_str()));
    std::vector<std::string> lines;
    // The blank line comes out as "" and not as a lone carriage return. The last line has no line
    // end, yet getline still delivers it and fails only on the following call.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"Title", "Track one", "", "last"}));
}

TEST_F(TextFileInputTest, NamesThatCannotBeReadFailToOpen) {
    std::filesystem::create_directory(dir_ + "/folder");
    struct FailCase {
        const char* name;
        std::string path;
    };
    const std::vector<FailCase> cases = {
        {"missing file", dir_ + "/missing.txt"},
        {"directory", dir_ + "/folder"},
        {"directory with trailing slash", dir_ + "/folder/"},
        {"current directory", "."},
        {"empty name", ""},
        {"file below a missing folder", dir_ + "/nowhere/x.txt"},
    };
    SideFileStream stream;
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(stream.open(c.path.c_str()));
        EXPECT_TRUE(stream.fail());
        EXPECT_FALSE(stream.isOpen());
        // A later good name still opens in the good state.
        ASSERT_TRUE(stream.open(file("good.txt", "ok\r\n").c_str()));
        // No clear() was called since the failure above, so a successful open has to reset the
        // fail state itself.
        EXPECT_TRUE(stream.good());
        EXPECT_EQ(readAll(stream), "ok\n");
        stream.close();
    }
    // A null name is refused like a bad path, and leaves the stream in the same failed state.
    EXPECT_FALSE(stream.open(nullptr));
    EXPECT_TRUE(stream.fail());
}

TEST_F(TextFileInputTest, UnreadableFileFailsToOpen) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    const std::string path = file("secret.txt", "hidden\n");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    SideFileStream stream;
    EXPECT_FALSE(stream.open(path.c_str()));
    EXPECT_TRUE(stream.fail());
}

TEST_F(TextFileInputTest, OneStreamServesManyOpenReadCloseCycles) {
    const std::string first = file("first.txt", "first\r\n");
    const std::string second = file("second.txt", std::string("second\x1a") + "x");
    SideFileStream stream;
    // A stream that has never had a file counts as good, so good() alone does not tell whether one
    // is open; isOpen() does.
    EXPECT_TRUE(stream.good());
    EXPECT_FALSE(stream.isOpen());

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(stream.open(first.c_str()));
        EXPECT_EQ(readAll(stream), "first\n");
        EXPECT_TRUE(stream.eof());
        stream.close();
        // readAll left eof and fail set; close takes both away.
        EXPECT_TRUE(stream.good());
        EXPECT_FALSE(stream.isOpen());

        // Reopening the same file starts again from its beginning.
        ASSERT_TRUE(stream.open(second.c_str()));
        EXPECT_EQ(readAll(stream), "second");
        // The second file is still open here, ended by its Control-Z with the "x" unread. Opening
        // another one must drop both the file and that remembered end.
        ASSERT_TRUE(stream.open(first.c_str()));
        EXPECT_TRUE(stream.good());
        EXPECT_EQ(readAll(stream), "first\n");
        stream.close();
    }

    // Once closed, nothing more arrives.
    ASSERT_TRUE(stream.open(first.c_str()));
    stream.close();
    EXPECT_EQ(readAll(stream), "");
    // close left the state good, so this eof comes from the read on the closed stream.
    EXPECT_TRUE(stream.eof());
}

TEST_F(TextFileInputTest, FailedOpenClosesThePreviousFile) {
    SideFileStream stream;
    ASSERT_TRUE(stream.open(file("a.txt", "abc").c_str()));
    EXPECT_FALSE(stream.open((dir_ + "/missing").c_str()));
    EXPECT_FALSE(stream.isOpen());
    // Without this the fail state would make readAll return "" at once, and the check would pass
    // even if "abc" could still be read.
    stream.clear();
    EXPECT_EQ(readAll(stream), "");
}

}  // namespace
