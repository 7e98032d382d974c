#include "tape/side_file_recording.h"

#include <string>

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace {

// Everything source gives, read in reads of at most chunk bytes.
std::string readAll(ByteSource& source, std::size_t chunk = 3) {
    std::string text;
    char buffer[16];
    for (;;) {
        const ReadResult got = source.read(buffer, chunk);
        EXPECT_TRUE(got.has_value());
        if (!got || *got == 0) return text;
        text.append(buffer, *got);
    }
}

TEST(SideFileRecording, ReplaysEachFileAsReadOncePerOpening) {
    MemorySideFileSource files;
    files.add("a.txt", "Side A\nOne\n", 2);
    files.add("b.txt", "Side B\nTwo\n");
    RecordingSideFileSource recording(files);
    EXPECT_FALSE(recording.open("missing.txt").has_value());
    for (const char* name : {"a.txt", "b.txt", "a.txt"}) {
        OpenedSideFile opened = recording.open(name);
        ASSERT_TRUE(opened.has_value()) << name;
        readAll(**opened);
    }
    EXPECT_EQ(files.opened(), (std::vector<std::string>{"missing.txt", "a.txt", "b.txt", "a.txt"}));

    const std::unique_ptr<SideFileSource> replay = recording.replay();
    // Served in any order asked, each opening once; never from the files again.
    for (const auto& [name, text] : {std::pair{"b.txt", "Side B\nTwo\n"}, std::pair{"a.txt", "Side A\nOne\n"},
                                     std::pair{"a.txt", "Side A\nOne\n"}}) {
        OpenedSideFile opened = replay->open(name);
        ASSERT_TRUE(opened.has_value()) << name;
        EXPECT_EQ(readAll(**opened), text);
        EXPECT_FALSE((*opened)->identity().has_value());
    }
    for (const char* name : {"a.txt", "b.txt", "missing.txt"}) {
        const OpenedSideFile opened = replay->open(name);
        ASSERT_FALSE(opened.has_value()) << name;
        EXPECT_EQ(opened.error(), "No such file or directory");
    }
    EXPECT_EQ(files.opened().size(), 4u);
}

// What was read is what is replayed: bytes never read (a reader that
// stopped early) are not made up, and a read error keeps what came before.
TEST(SideFileRecording, KeepsOnlyWhatWasRead) {
    MemorySideFileSource files;
    files.add("a.txt", "Title\nTrack\n", 4);
    files.add("bad.txt", "Half", 4);
    files.failAfterBytes("bad.txt", EIO);
    RecordingSideFileSource recording(files);
    OpenedSideFile a = recording.open("a.txt");
    char buffer[4];
    ASSERT_EQ(*(*a)->read(buffer, sizeof buffer), 4u);
    OpenedSideFile bad = recording.open("bad.txt");
    ASSERT_EQ(*(*bad)->read(buffer, sizeof buffer), 4u);
    EXPECT_FALSE((*bad)->read(buffer, sizeof buffer).has_value());

    const std::unique_ptr<SideFileSource> replay = recording.replay();
    EXPECT_EQ(readAll(**replay->open("a.txt")), "Titl");
    EXPECT_EQ(readAll(**replay->open("bad.txt")), "Half");
}

}  // namespace
