/*
 * Feeds bytes from a MemoryByteSource through a SideFileStream and checks the text that comes out
 * of it as an ordinary std::istream. The stream takes ownership of its source and applies the
 * text-mode rules on the way. Tests read to the end before they look at eof() and the final
 * readError(), since both are settled there. Contents are run with several read sizes, because the
 * text must not depend on how the bytes are cut up.
 */
#include "tape/side_file_stream.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace {

// Taken from the buffer itself, so the boundary cases below move along if its size changes.
constexpr std::size_t kBlock = TextModeBuffer::kBlockSize;

// Everything the stream still delivers, read through the stream so that its
// state records the end.
std::string readAll(std::istream& in) {
    std::string text;
    // get(c) does not skip blanks as in >> c would, so spaces and line feeds are compared too.
    for (char c; in.get(c);) text += c;
    return text;
}

struct ContentCase {
    const char* name;
    std::string bytes;     // what the file holds
    std::string expected;  // what the stream delivers
};

TEST(SideFileStreamTest, DeliversTheFileInTextMode) {
    // The first carriage return is the last byte of block one and its line feed the first byte of
    // block two.
    const std::string lines = std::string(kBlock - 1, 'a') + "\r\n" + std::string(kBlock, 'b') + "\r\n";
    // Tab stops are 8 columns apart: "ab" is followed by 6 spaces, and a tab at the start of a
    // line gives 8. The case of two blocks of carriage returns yields no text until "z", so a
    // block that comes out empty must not be taken for the end.
    const std::vector<ContentCase> cases = {
        {"plain lines", "one\ntwo\n", "one\ntwo\n"},
        {"crlf line ends", "one\r\ntwo\r\n", "one\ntwo\n"},
        {"lone carriage returns dropped", "a\rb\r\rc\r", "abc"},
        {"control-z ends the file", std::string("before\x1a") + "after\r\nmore\n", "before"},
        {"control-z first", std::string("\x1a") + "hidden", ""},
        {"control-z after the last line", std::string("last\r\n\x1a") + "junk", "last\n"},
        {"empty file", "", ""},
        {"other bytes kept", std::string("a\0b\x1b\x80\xff", 6), std::string("a\0b\x1b\x80\xff", 6)},
        {"a tab becomes spaces to the next stop", "ab\tc\r\n\td", "ab      c\n        d"},
        {"crlf split across a block boundary", lines, std::string(kBlock - 1, 'a') + "\n" + std::string(kBlock, 'b') + "\n"},
        {"a block of carriage returns only", std::string(kBlock, '\r') + std::string(kBlock, '\r') + "z", "z"},
        {"control-z in a later block", std::string(kBlock + 5, 'x') + "\x1a" + std::string(kBlock, 'y'),
         std::string(kBlock + 5, 'x')},
        {"several blocks", std::string(3 * kBlock + 17, 'q'), std::string(3 * kBlock + 17, 'q')},
    };
    // Whole blocks as a file gives them, and short reads as a pipe may give them.
    for (const std::size_t chunk : {kBlock, std::size_t{1}, std::size_t{3}}) {
        for (const ContentCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(chunk));
            SideFileStream stream(std::make_unique<MemoryByteSource>(c.bytes, chunk));
            // Holds for the empty file too: the end shows when a read finds nothing, not on
            // construction.
            EXPECT_TRUE(stream.good());
            EXPECT_EQ(readAll(stream), c.expected);
            EXPECT_TRUE(stream.eof());
            // Asking again after the end, or after a Control-Z, gives nothing more.
            stream.clear();
            EXPECT_EQ(readAll(stream), "");
        }
    }
}

TEST(SideFileStreamTest, LinesOfACrlfFileComeWithoutCarriageReturns) {
    SideFileStream stream(std::make_unique<MemoryByteSource>("Title\r\nTrack one\r\n\r\nlast"));
    std::vector<std::string> lines;
    // The empty third line is kept, and "last" counts as a line although no line feed follows it.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"Title", "Track one", "", "last"}));
}

TEST(SideFileStreamTest, ReadErrorEndsTheInputAndIsKept) {
    for (const std::size_t chunk : {kBlock, std::size_t{1}}) {
        SCOPED_TRACE(chunk);
        SideFileStream stream(std::make_unique<MemoryByteSource>("Title\r\nTrack", chunk, EIO));
        EXPECT_EQ(stream.readError(), "");
        EXPECT_EQ(readAll(stream), "Title\nTrack");
        // To the stream's user a failed read looks like a normal end, so readError() has to be
        // asked to tell a cut-off file from a whole one.
        EXPECT_TRUE(stream.eof());
        EXPECT_EQ(stream.readError(), std::strerror(EIO));
    }
    // The end of a file that reads well is no error.
    SideFileStream stream(std::make_unique<MemoryByteSource>("Title\n"));
    // The text is ignored; the read is needed so that readError() is asked after the end was
    // reached.
    readAll(stream);
    EXPECT_EQ(stream.readError(), "");
}

TEST(SideFileStreamTest, WithoutASourceTheStreamIsEmpty) {
    SideFileStream stream(nullptr);
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(readAll(stream), "");
    EXPECT_TRUE(stream.eof());
}

}  // namespace
