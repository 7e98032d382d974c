/*
 * Checks loading and saving of side files on real files in a temporary folder. load gives a text
 * with its version, and save takes the new texts together with the versions they were loaded with:
 * if a file no longer has its version, save reports a conflict and writes nothing. The version
 * "absent" stands for a file that is not there yet. saveCover puts a picture beside side A and,
 * unlike save, refuses to go through a symbolic link.
 */
#include "app/edit/edited_files.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temporary_folder.h"

namespace {

class EditedFilesTest : public TemporaryFolderTest {
protected:
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // when write returns.
    void write(const std::string& name, const std::string& bytes) { std::ofstream(path(name), std::ios::binary) << bytes; }
};

}  // namespace

TEST_F(EditedFilesTest, LoadsEachNamedFileWithItsVersion) {
    write("a.txt", "Side A\nOne 3:00\n");
    const EditedFiles files({path("a.txt"), path("new-b.txt")});
    const auto a = files.load(0);
    ASSERT_TRUE(a) << a.error();
    EXPECT_EQ(a->text, "Side A\nOne 3:00\n");
    EXPECT_EQ(a->version, versionOf("Side A\nOne 3:00\n"));
    // A file not there yet is edited from nothing and made by the first save.
    const auto b = files.load(1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text, "");
    EXPECT_EQ(b->version, "absent");
}

TEST_F(EditedFilesTest, RefusesWhatIsNoTextFile) {
    std::filesystem::create_directory(path("folder"));
    // One byte over the limit, which the error text gives as 1 MiB.
    write("big.txt", std::string(kMostSideText + 1, 'x'));
    write("dos.txt", "Caf\x82 Tape\n");  // PC437 bytes: saved back from the page, they would change
    const EditedFiles files({path("folder"), path("big.txt"), path("dos.txt")});
    EXPECT_FALSE(files.load(0));
    const auto dos = files.load(2);
    ASSERT_FALSE(dos);
    EXPECT_NE(dos.error().find("not UTF-8"), std::string::npos) << dos.error();
    const auto big = files.load(1);
    ASSERT_FALSE(big);
    EXPECT_NE(big.error().find("1 MiB"), std::string::npos) << big.error();
}

TEST_F(EditedFilesTest, SavesBothSidesKeepingTheirModes) {
    write("a.txt", "old A\n");
    // Set so that the check below can tell whether saving carries the mode over.
    chmod(path("a.txt").c_str(), 0640);
    const EditedFiles files({path("a.txt"), path("b.txt")});
    const SaveResult result = files.save({"new A\n", "new B\n"}, {versionOf("old A\n"), "absent"});
    ASSERT_TRUE(result.saved()) << result.error;
    EXPECT_EQ(readFile(path("a.txt")), "new A\n");
    EXPECT_EQ(readFile(path("b.txt")), "new B\n");
    struct stat status {};
    ASSERT_EQ(stat(path("a.txt").c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(result.versions, (std::vector<std::string>{versionOf("new A\n"), versionOf("new B\n")}));
    // Nothing is left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 2);
}

TEST_F(EditedFilesTest, AFileChangedOnDiskIsAConflictAndNothingIsWritten) {
    write("a.txt", "A as loaded\n");
    write("b.txt", "B as loaded\n");
    const EditedFiles files({path("a.txt"), path("b.txt")});
    const std::vector<std::string> versions{versionOf("A as loaded\n"), versionOf("B as loaded\n")};
    // Changed after the versions were taken, as another program might do between load and save.
    write("b.txt", "B changed elsewhere\n");
    // Only b.txt has changed, yet a.txt is not written either: one conflict holds back the whole
    // save.
    const SaveResult result = files.save({"A typed\n", "B typed\n"}, versions);
    EXPECT_FALSE(result.saved());
    ASSERT_EQ(result.conflicts.size(), 1u);
    EXPECT_EQ(result.conflicts[0].name, path("b.txt"));
    EXPECT_EQ(result.conflicts[0].onDisk, "B changed elsewhere\n");
    EXPECT_EQ(result.conflicts[0].yours, "B typed\n");
    EXPECT_EQ(readFile(path("a.txt")), "A as loaded\n");
    EXPECT_EQ(readFile(path("b.txt")), "B changed elsewhere\n");
    // A file made elsewhere where none was loaded is a change too.
    const EditedFiles fresh({path("c.txt")});
    write("c.txt", "made meanwhile\n");
    EXPECT_EQ(fresh.save({"typed\n"}, {"absent"}).conflicts.size(), 1u);
    EXPECT_EQ(readFile(path("c.txt")), "made meanwhile\n");
}

TEST_F(EditedFilesTest, RefusesTextsThatDoNotMatchTheFiles) {
    write("a.txt", "A\n");
    const EditedFiles files({path("a.txt")});
    const std::string version = versionOf("A\n");
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        std::vector<std::string> versions;
    } cases[] = {
        {"a text too many", {"A\n", "B\n"}, {version, "absent"}},
        {"no text", {}, {}},
        {"a text over 1 MiB", {std::string(kMostSideText + 1, 'x')}, {version}},
    };
    for (const Case& c : cases) {
        // Each refusal must carry an error text and leave the file as it was.
        const SaveResult result = files.save(c.texts, c.versions);
        EXPECT_FALSE(result.saved()) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
        EXPECT_EQ(readFile(path("a.txt")), "A\n") << c.what;
    }
}

TEST_F(EditedFilesTest, ASymbolicLinkNamedAtStartStaysALink) {
    write("real.txt", "old\n");
    std::filesystem::create_symlink(path("real.txt"), path("link.txt"));
    const EditedFiles files({path("link.txt")});
    // Saving follows the link and changes real.txt. Replacing link.txt itself would turn it into a
    // plain file and leave real.txt with the old text.
    ASSERT_TRUE(files.save({"new\n"}, {versionOf("old\n")}).saved());
    EXPECT_TRUE(std::filesystem::is_symlink(path("link.txt")));
    EXPECT_EQ(readFile(path("real.txt")), "new\n");
}

TEST_F(EditedFilesTest, ACoverIsSavedBesideSideANeverThroughALink) {
    // Neither side file exists; the cover needs only side A's name, from which mix-a.txt gives
    // mix-cover.
    const EditedFiles files({path("mix-a.txt"), path("mix-b.txt")});
    const auto saved = files.saveCover("\x89PNG picture", "png");
    ASSERT_TRUE(saved) << saved.error();
    // The name comes back without its folder.
    EXPECT_EQ(*saved, "mix-cover.png");
    EXPECT_EQ(readFile(path("mix-cover.png")), "\x89PNG picture");

    // A link where the cover goes could lead anywhere: it is refused, and what it leads to is untouched.
    std::filesystem::create_directory(path("elsewhere"));
    write("elsewhere/precious", "keep me");
    // mix-cover.png exists by now and create_symlink would throw on it, so the link takes the jpg
    // name.
    std::filesystem::create_symlink(path("elsewhere/precious"), path("mix-cover.jpg"));
    EXPECT_FALSE(files.saveCover("jpeg bytes", "jpg"));
    EXPECT_EQ(readFile(path("elsewhere/precious")), "keep me");

    struct Case {
        const char* what;
        std::string bytes;
        std::string ext;
    } refused[] = {
        {"a path for an extension", "x", "png/../../x"},
        {"a type that is no picture", "x", "sh"},
        {"a picture over 20 MiB", std::string(kMostCoverBytes + 1, 'x'), "webp"},
    };
    for (const Case& c : refused) EXPECT_FALSE(files.saveCover(c.bytes, c.ext)) << c.what;
    // The picture that was too big leaves no file behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(path("mix-cover.webp")));
}
