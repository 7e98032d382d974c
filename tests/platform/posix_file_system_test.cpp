/*
 * Tests PosixFileSystem in a real temporary folder, and then DescriptorErrorCapture on the real
 * standard error. Reading is checked through kinds, bounded reads and listings that follow links.
 * Writing takes two steps: stage() writes the text without touching the target, and place() then
 * puts it under its name, replacing what is there only when told to. A placed file can be taken
 * back with restore(), and one that is destroyed unplaced leaves nothing. The tests compare the
 * names in the folder to catch leftovers.
 */
#include "platform/file_system.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/error_capture.h"
#include "support/temporary_folder.h"

namespace {

class PosixFileSystemTest : public TemporaryFolderTest {
protected:
    // Writes through stdio rather than through files_, so the set-up does not depend on the code
    // under test. A failed ASSERT_NE leaves only this helper, and the test that called it goes on.
    void write(const std::string& name, const std::string& text) {
        FILE* file = std::fopen(path(name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    // Sorted because directory_iterator gives no fixed order. Hidden files are included, so a
    // temporary file left behind would show up in the comparisons.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) found.push_back(entry.path().filename());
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
    // Creating a link does not check its target, so this one leads nowhere.
    std::filesystem::create_symlink(path("nowhere"), path("dangling"));

    EXPECT_EQ(files_.kind(path("list.m3u")), PathKind::file);
    EXPECT_EQ(files_.kind(path("album")), PathKind::folder);
    EXPECT_EQ(files_.kind(path("linked")), PathKind::folder);
    EXPECT_EQ(files_.kind(path("missing")), PathKind::missing);
    // A device is neither a regular file nor a folder.
    EXPECT_EQ(files_.kind("/dev/null"), PathKind::other);
    EXPECT_EQ(files_.describe(path("missing")), "No such file or directory");
    // For a folder the text is the reason it cannot be read as a file, the same one that read()
    // gives below.
    EXPECT_EQ(files_.describe(path("album")), "Is a directory");

    const std::expected<std::string, std::string> bytes = files_.read(path("list.m3u"));
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_EQ(*bytes, "#EXTM3U\n");
    const std::expected<std::string, std::string> folder = files_.read(path("album"));
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error(), "Is a directory");

    const std::expected<std::vector<FolderEntry>, std::string> entries = files_.list(dir_.string());
    ASSERT_TRUE(entries) << entries.error();
    // Turned into pairs and sorted, so the check does not depend on the order in which list()
    // returns entries.
    std::vector<std::pair<std::string, PathKind>> listed;
    for (const FolderEntry& entry : *entries) listed.emplace_back(entry.name, entry.kind);
    std::sort(listed.begin(), listed.end());
    // The dangling link is listed, as missing, rather than dropped, and album/a.flac does not
    // appear because the listing stays at one level.
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, PathKind>>{{"album", PathKind::folder},
                                                                     {"dangling", PathKind::missing},
                                                                     {"linked", PathKind::folder},
                                                                     {"list.m3u", PathKind::file}}));
    const std::expected<std::vector<FolderEntry>, std::string> missing = files_.list(path("missing"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "No such file or directory");
}

// Only regular files are read, and only up to a bound: a pipe would block
// and a device such as /dev/zero never ends.
TEST_F(PosixFileSystemTest, ReadsOnlyRegularFilesOfBoundedSize) {
    // Nobody opens the other end of this pipe, so a plain blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo(path("pipe.m3u").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", path("zero.m3u"));
    // 16 << 20 is 16,777,216 bytes: a file of exactly that size is still read, and one byte more
    // is refused.
    write("big.m3u", std::string((std::size_t{16} << 20) + 1, '#'));
    write("full.m3u", std::string(std::size_t{16} << 20, '#'));
    const std::pair<const char*, const char*> refused[] = {
        {"pipe.m3u", "not a regular file"},
        {"zero.m3u", "not a regular file"},
        {"big.m3u", "larger than 16 MiB"},
    };
    for (const auto& [name, reason] : refused) {
        const std::expected<std::string, std::string> read = files_.read(path(name));
        ASSERT_FALSE(read) << name;
        EXPECT_EQ(read.error(), reason);
    }
    const std::expected<std::string, std::string> full = files_.read(path("full.m3u"));
    ASSERT_TRUE(full) << full.error();
    EXPECT_EQ(full->size(), std::size_t{16} << 20);
}

// A link is marked as one, and a file (or a link to one) says which file it is.
TEST_F(PosixFileSystemTest, ListsLinksAndWhichFileEachIs) {
    write("song.wav", "x");
    // A relative target is resolved from the folder that holds the link, so this leads to the
    // song.wav beside it.
    std::filesystem::create_symlink("song.wav", path("same.wav"));
    // This link leads back to its own folder, so a walk that followed it blindly would go round in
    // circles.
    std::filesystem::create_directory_symlink(".", path("loop"));
    const std::expected<std::vector<FolderEntry>, std::string> entries = files_.list(dir_);
    ASSERT_TRUE(entries) << entries.error();
    std::map<std::string, FolderEntry> byName;
    for (const FolderEntry& entry : *entries) byName[entry.name] = entry;
    // Has to come before the lookups below, since operator[] would quietly add a default entry for
    // a name that is absent.
    ASSERT_EQ(byName.size(), 3u);
    EXPECT_FALSE(byName["song.wav"].link);
    EXPECT_TRUE(byName["same.wav"].link);
    EXPECT_TRUE(byName["loop"].link);
    EXPECT_EQ(byName["loop"].kind, PathKind::folder);
    // A folder carries no file identity, even when it is reached through a link.
    EXPECT_FALSE(byName["loop"].file);
    ASSERT_TRUE(byName["song.wav"].file && byName["same.wav"].file);
    EXPECT_EQ(*byName["song.wav"].file, *byName["same.wav"].file);
    // The identity from the listing has to agree with the one worked out from the path alone, so
    // that the two can be compared with each other.
    EXPECT_EQ(byName["song.wav"].file, identityOfPath(path("song.wav")));
}

TEST_F(PosixFileSystemTest, WritesWholeFilesWithoutLeavingTemporaryOnes) {
    write("old-a.txt", "old\n");
    {
        std::expected<std::unique_ptr<StagedFile>, std::string> a = files_.stage(path("old-a.txt"), "new\n");
        std::expected<std::unique_ptr<StagedFile>, std::string> b = files_.stage(path("new-b.txt"), "");
        ASSERT_TRUE(a && b);
        // Written, but not yet in place.
        EXPECT_EQ(readFile(path("old-a.txt")), "old\n");
        // old-a.txt exists and needs replace to be true; new-b.txt is a new name, so false is
        // enough, and its empty text still makes a file.
        EXPECT_EQ((*a)->place(true).placement, Placement::placed);
        EXPECT_EQ((*b)->place(false).placement, Placement::placed);
    }
    EXPECT_EQ(readFile(path("old-a.txt")), "new\n");
    // Both staged files were destroyed at the end of the block, so anything they failed to tidy up
    // would be listed here.
    EXPECT_EQ(names(), (std::vector<std::string>{"new-b.txt", "old-a.txt"}));

    // The missing parent folder is noticed at staging, before anything is placed, and the message
    // names the target the caller asked for.
    const std::expected<std::unique_ptr<StagedFile>, std::string> failed = files_.stage(path("no/such/x.txt"), "text");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "cannot create " + path("no/such/x.txt") + ": No such file or directory");
    // A staged file never placed leaves nothing.
    ASSERT_TRUE(files_.stage(path("never.txt"), "text"));
    // The StagedFile above was a temporary that died at the end of its own statement, so its
    // clean-up has already run.
    EXPECT_EQ(names(), (std::vector<std::string>{"new-b.txt", "old-a.txt"}));
}

// Without replace a file goes only where nothing is; with it, what was
// there is replaced and can be restored.
TEST_F(PosixFileSystemTest, PlacesWithoutReplacingAndRestores) {
    write("there.txt", "old\n");
    std::filesystem::create_symlink(path("nowhere"), path("dangling.txt"));
    std::filesystem::create_directory(path("folder.txt"));
    // The name itself is what counts: the dangling link is reported as existing although nothing
    // is at its target.
    const std::pair<const char*, Placement> withoutReplace[] = {
        {"there.txt", Placement::exists},
        {"dangling.txt", Placement::exists},
        {"folder.txt", Placement::exists},
    };
    for (const auto& [name, placement] : withoutReplace) {
        SCOPED_TRACE(name);
        std::expected<std::unique_ptr<StagedFile>, std::string> staged = files_.stage(path(name), "new\n");
        ASSERT_TRUE(staged);
        const PlaceOutcome placed = (*staged)->place(false);
        EXPECT_EQ(placed.placement, placement);
        EXPECT_EQ(placed.reason, path(name) + " exists");
    }
    EXPECT_EQ(readFile(path("there.txt")), "old\n");
    // The link must still be a link, neither replaced by the new file nor followed to create its
    // target.
    EXPECT_TRUE(std::filesystem::is_symlink(path("dangling.txt")));

    std::expected<std::unique_ptr<StagedFile>, std::string> over = files_.stage(path("there.txt"), "new\n");
    std::expected<std::unique_ptr<StagedFile>, std::string> fresh = files_.stage(path("fresh.txt"), "new\n");
    std::expected<std::unique_ptr<StagedFile>, std::string> intoFolder = files_.stage(path("folder.txt"), "new\n");
    ASSERT_TRUE(over && fresh && intoFolder);
    EXPECT_EQ((*over)->place(true).placement, Placement::placed);
    EXPECT_EQ((*fresh)->place(true).placement, Placement::placed);
    EXPECT_EQ(readFile(path("there.txt")), "new\n");
    // Replacing covers files only: a folder in the way makes place() fail even with true.
    const PlaceOutcome refused = (*intoFolder)->place(true);
    EXPECT_EQ(refused.placement, Placement::failed);
    EXPECT_EQ(refused.reason, "cannot write " + path("folder.txt") + ": Is a directory");
    (*over)->restore();
    (*fresh)->restore();
    // Restoring gives there.txt its old text back. fresh.txt had nothing before it, so restoring
    // removes it, and it is absent from the names below.
    EXPECT_EQ(readFile(path("there.txt")), "old\n");
    // The three staged files are still alive here, so the list also shows that no helper file is
    // waiting for their destructors.
    EXPECT_EQ(names(), (std::vector<std::string>{"dangling.txt", "folder.txt", "there.txt"}));
}

// Two runs writing one new name at the same moment: exactly one of them
// places its file, the other is told it exists, however the two interleave.
TEST_F(PosixFileSystemTest, OfTwoWritersOfOneNewNameOneWins) {
    // Which writer comes first is up to the scheduler, so many rounds give different interleavings
    // a chance to occur.
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        const std::string name = path("race" + std::to_string(round) + ".txt");
        // Each thread writes only its own element, and both are read after the joins, so no lock
        // is needed.
        Placement outcomes[2] = {};
        std::thread writers[2];
        for (int w = 0; w < 2; ++w) {
            // w is captured by value because the loop goes on changing it; the rest is captured by
            // reference and outlives the threads, which are joined within the round.
            writers[w] = std::thread([&, w] {
                PosixFileSystem files;
                std::expected<std::unique_ptr<StagedFile>, std::string> staged = files.stage(name, std::to_string(w));
                outcomes[w] = staged ? (*staged)->place(false).placement : Placement::failed;
            });
        }
        for (std::thread& writer : writers) writer.join();
        // The comparisons add up as 0 or 1 each, so a sum of 1 means exactly one writer placed its
        // file; 0 and 2 both fail.
        ASSERT_EQ((outcomes[0] == Placement::placed) + (outcomes[1] == Placement::placed), 1) << round;
        const int winner = outcomes[0] == Placement::placed ? 0 : 1;
        EXPECT_EQ(outcomes[1 - winner], Placement::exists);
        // Each writer's text is its own number, so the contents show whose file is in place.
        EXPECT_EQ(readFile(name), std::to_string(winner));
    }
}

TEST(DescriptorErrorCapture, CollectsWhatIsWrittenToStandardErrorAndPutsItBack) {
    DescriptorErrorCapture capture;
    ASSERT_TRUE(capture.start());
    // One message goes through stdio and the next straight to the descriptor. Standard error is
    // unbuffered, so both arrive in the order they were written.
    std::fprintf(stderr, "7: syntax error\n");
    (void)!::write(STDERR_FILENO, "bad character 'B'\n", 18);
    EXPECT_EQ(capture.stop(), "7: syntax error\nbad character 'B'\n");
    // A second stop without a new start gives an empty text, not the earlier one again.
    EXPECT_EQ(capture.stop(), "");
    // Standard error is itself again: a second capture starts empty.
    ASSERT_TRUE(capture.start());
    EXPECT_EQ(capture.stop(), "");
}

}  // namespace
