/*
 * Checks how the bytes of a list file become UTF-8 text and single lines, and how an entry written
 * in such a list becomes a local path or a remote address. Encoding and path resolution run over
 * tables whose rows are printed on failure, while the smaller string and path helpers get one
 * expectation per rule. The tests share no state and touch no real files, so a path here is pure
 * text.
 */
#include "import/source_text.h"

#include <gtest/gtest.h>

#include "import/entry_location.h"

namespace {

struct TextCase {
    const char* name;
    std::string bytes;
    SourceEncoding encoding;
    std::string expected;
};

// Automatic reading takes valid UTF-8 as it is and otherwise converts from Latin-1: E9 before a
// space begins no UTF-8 sequence, so it becomes C3 A9. With the encoding fixed to utf8 there is no
// such fallback, and the E9 in "a\xE9z" turns into U+FFFD, the bytes EF BF BD.
TEST(SourceText, ReadsUtf8Latin1AndDropsTheByteOrderMark) {
    const TextCase cases[] = {
        {"ascii", "Plain", SourceEncoding::automatic, "Plain"},
        {"utf-8", "Caf\xC3\xA9", SourceEncoding::automatic, "Caf\xC3\xA9"},
        {"latin-1 when not utf-8", "Caf\xE9 M\xFCller", SourceEncoding::automatic, "Caf\xC3\xA9 M\xC3\xBCller"},
        {"bom dropped", "\xEF\xBB\xBF#EXTM3U", SourceEncoding::utf8, "#EXTM3U"},
        {"bom then utf-8", "\xEF\xBB\xBF\xC3\xA9", SourceEncoding::automatic, "\xC3\xA9"},
        {"m3u8 stays utf-8, bad bytes replaced", "a\xE9z", SourceEncoding::utf8, "a\xEF\xBF\xBDz"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(sourceText(c.bytes, c.encoding), c.expected) << c.name;
}

TEST(SourceText, SplitsLinesAtLineFeedsWithoutCarriageReturns) {
    // An empty line in the middle is kept, but a final line feed opens no further line: "a\n" is
    // one line and "" is none.
    EXPECT_EQ(sourceLines("a\r\nb\n\nc"), (std::vector<std::string_view>{"a", "b", "", "c"}));
    EXPECT_EQ(sourceLines("a\n"), (std::vector<std::string_view>{"a"}));
    EXPECT_TRUE(sourceLines("").empty());
    EXPECT_EQ(trimmed(" \t x y \t"), "x y");
    EXPECT_EQ(trimmed(" \t "), "");
    EXPECT_TRUE(startsWithNoCase("#extinf:1,x", "#EXTINF:"));
    EXPECT_TRUE(startsWithNoCase("FILE:///a", "file://"));
    EXPECT_FALSE(startsWithNoCase("#EXTIN", "#EXTINF:"));
    EXPECT_EQ(oneLine("a\tb\nc\x7F"), "a b c");
    // The explicit length keeps the NUL inside the literal, which would otherwise end the string
    // after "x". Control characters become spaces and are trimmed at the ends, including the
    // two-byte U+0085, while the stray byte 9F becomes U+FFFD.
    EXPECT_EQ(oneLine(std::string(" x\0y\x9Fz\xC2\x85 ", 10)), "x y\xEF\xBF\xBDz");
    EXPECT_EQ(oneLine("\xEF\xBB\xBFwide\xE3\x80\x80space\xE2\x80\xA9"), "wide space");
}

struct LocationCase {
    const char* written;
    std::string folder;
    LocationForm form;
    LocationKind kind;
    std::string path;
};

TEST(EntryLocation, ResolvesPathsAndFileUris) {
    const LocationCase cases[] = {
        {"song.mp3", "lists", LocationForm::path, LocationKind::file, "lists/song.mp3"},
        {"../music/a b.flac", "/home/u/lists", LocationForm::path, LocationKind::file, "/home/u/lists/../music/a b.flac"},
        {"/abs/song.ogg", "lists", LocationForm::path, LocationKind::file, "/abs/song.ogg"},
        {"song.mp3", "", LocationForm::path, LocationKind::file, "song.mp3"},
        {"song%20one.mp3", "", LocationForm::path, LocationKind::file, "song%20one.mp3"},
        {"song%20one.mp3", "l", LocationForm::uri, LocationKind::file, "l/song one.mp3"},
        {"file:///music/a%20b%C3%A9.flac", "lists", LocationForm::path, LocationKind::file, "/music/a b\xC3\xA9.flac"},
        {"FILE://localhost/music/x.mp3", "", LocationForm::uri, LocationKind::file, "/music/x.mp3"},
        {"file:///bad%zz%4", "", LocationForm::path, LocationKind::file, "/bad%zz%4"},
        {"file://server/share/x.mp3", "", LocationForm::path, LocationKind::remote, "file://server/share/x.mp3"},
        {"http://radio.example/stream", "lists", LocationForm::path, LocationKind::remote, "http://radio.example/stream"},
        {"C:\\Music\\x.mp3", "", LocationForm::path, LocationKind::file, "C:\\Music\\x.mp3"},
    };
    for (const LocationCase& c : cases) {
        const EntryLocation location = entryLocation(c.written, c.folder, c.form);
        EXPECT_EQ(location.kind, c.kind) << c.written;
        EXPECT_EQ(location.path, c.path) << c.written;
    }
}

TEST(EntryLocation, NamesThePartsOfAPath) {
    EXPECT_EQ(folderOf("a/b/c.m3u"), "a/b");
    EXPECT_EQ(folderOf("c.m3u"), "");
    EXPECT_EQ(folderOf("/c.m3u"), "/");
    EXPECT_EQ(joinedPath("/", "x"), "/x");
    EXPECT_EQ(baseName("music/Album/"), "Album");
    EXPECT_EQ(baseName("/"), "/");
    EXPECT_EQ(fileStem("lists/Summer Mix.M3U8"), "Summer Mix");
    // A leading dot belongs to the name and starts no extension; likewise a dot in a folder name
    // gives the file none.
    EXPECT_EQ(fileStem(".hidden"), ".hidden");
    EXPECT_EQ(lowerExtension("lists/Summer Mix.M3U8"), "m3u8");
    EXPECT_EQ(lowerExtension("dir.d/file"), "");
}

}  // namespace
