/*
 * Tests how selectSideFiles finds and reads a file for each side, first from the program's
 * arguments and then from names typed at the console. Each case turns its texts into arguments and
 * console input, runs the selection once, and compares the result, the output and the two titles
 * on the label sheet. That sheet is shared by all runs, so it has to be reset before each one. The
 * last test looks past the titles at the track rows.
 */
#include "input/side_file_selection.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace {

// Fixture files in a fresh folder; "@" in a case's texts stands for the
// folder's path and a slash.
class SideFileSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters in place, so pattern has to be
        // a string that can be changed, and it holds the real path only after the call.
        std::string pattern = ::testing::TempDir() + "side_file_selection.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        file("a.txt", "Side A title\nA1\n");
        file("b.txt", "Side B title\r\nB1\r\n");
        file("both.txt", "Both A\nA1\n/sideb\nBoth B\nB1");
        file("name with spaces.txt", "Spaced title");
        // The 45 track lines go past the limit of 40 a side. The /sideb behind them must not take
        // effect either: the title Never stays off the label and side B is still asked for.
        std::string overfull = "Overfull\n";
        for (int k = 1; k <= 45; ++k) overfull += "Track " + std::to_string(k) + "\n";
        file("overfull.txt", overfull + "/sideb\nNever\n");
        // On Linux a folder can be opened for reading and fails only when it is read, so it gets
        // cases of its own beside the missing file.
        std::filesystem::create_directory(dir_ + "folder");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Binary mode keeps the line ends of b.txt as given. The stream is a temporary, so it is
    // closed and its text written out by the end of the statement.
    void file(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ + name, std::ios::binary) << text;
    }

    // text with every "@" replaced by the folder's path.
    std::string expand(const std::string& text) const {
        std::string result;
        for (char c : text) {
            if (c == '@') {
                result += dir_;
            } else {
                result += c;
            }
        }
        return result;
    }

    // Ends in a slash, so that "@a.txt" becomes a full path by plain replacement.
    std::string dir_;
};

// A result other than kAllSidesRead is the number of the side, 1 or 2, whose prompt met the end of
// the input. A side that was not read keeps an empty title, hence the defaults.
struct SelectionCase {
    const char* name;
    std::vector<std::string> args;  // after the program name
    std::string typed;              // the console input
    std::string output;             // everything written to the console
    int result = kAllSidesRead;
    std::string titleA = "";
    std::string titleB = "";
};

constexpr const char* kFailure = "Unable to open file. Try again\n";

TEST_F(SideFileSelectionTest, AsksForEachSideAndReadsTheFiles) {
    const std::string p1 = "Enter filename for side 1:";
    const std::string p2 = "Enter filename for side 2:";
    // A name from the arguments is echoed after its prompt, a typed one is not. An argument that
    // cannot be opened is used up: with @missing.txt and @b.txt, side 1 falls back to typed names
    // and side 2 still takes @b.txt.
    const std::vector<SelectionCase> cases = {
        {"two openable arguments", {"@a.txt", "@b.txt"}, "", p1 + "@a.txt\n" + p2 + "@b.txt\n\n", kAllSidesRead,
         "Side A title", "Side B title"},
        {"further arguments are ignored", {"@a.txt", "@b.txt", "@both.txt"}, "",
         p1 + "@a.txt\n" + p2 + "@b.txt\n\n", kAllSidesRead, "Side A title", "Side B title"},
        {"no arguments: both names typed, not echoed", {}, "@a.txt\n@b.txt\n", p1 + p2 + "\n", kAllSidesRead,
         "Side A title", "Side B title"},
        {"one argument: side B typed", {"@a.txt"}, "@b.txt\n", p1 + "@a.txt\n" + p2 + "\n", kAllSidesRead,
         "Side A title", "Side B title"},
        {"unopenable first argument, then argument 2 is still used", {"@missing.txt", "@b.txt"}, "@a.txt\n",
         p1 + "@missing.txt\n" + kFailure + p1 + p2 + "@b.txt\n\n", kAllSidesRead, "Side A title", "Side B title"},
        {"unopenable second argument", {"@a.txt", "@missing.txt"}, "@b.txt\n",
         p1 + "@a.txt\n" + p2 + "@missing.txt\n" + kFailure + p2 + "\n", kAllSidesRead, "Side A title",
         "Side B title"},
        {"an empty typed line is an unopenable name", {}, "\n@a.txt\n@b.txt\n", p1 + kFailure + p1 + p2 + "\n",
         kAllSidesRead, "Side A title", "Side B title"},
        {"typed names keep on failing until one opens", {}, "@missing\n@missing\n@a.txt\n@b.txt\n",
         p1 + kFailure + p1 + kFailure + p1 + p2 + "\n", kAllSidesRead, "Side A title", "Side B title"},
        {"a side-A file that switches to side B: no second prompt", {"@both.txt", "@b.txt"}, "",
         p1 + "@both.txt\n\n", kAllSidesRead, "Both A", "Both B"},
        {"the same file for both sides", {"@a.txt", "@a.txt"}, "", p1 + "@a.txt\n" + p2 + "@a.txt\n\n",
         kAllSidesRead, "Side A title", "Side A title"},
        {"a directory as an argument", {"@folder", "@b.txt"}, "@a.txt\n",
         p1 + "@folder\n" + kFailure + p1 + p2 + "@b.txt\n\n", kAllSidesRead, "Side A title", "Side B title"},
        {"a directory typed", {}, "@folder\n@a.txt\n@b.txt\n", p1 + kFailure + p1 + p2 + "\n", kAllSidesRead,
         "Side A title", "Side B title"},
        {"a typed name keeps its spaces", {}, "@name with spaces.txt\n@b.txt\n", p1 + p2 + "\n", kAllSidesRead,
         "Spaced title", "Side B title"},
        {"a last typed name without a newline is tried", {"@a.txt"}, "@b.txt", p1 + "@a.txt\n" + p2 + "\n",
         kAllSidesRead, "Side A title", "Side B title"},
        {"an overfull side-A file reports and side B is asked for", {"@overfull.txt", "@b.txt"}, "",
         p1 + "@overfull.txt\nExceeded 40 lines on one side. Excess lines ignored.\n" + p2 + "@b.txt\n\n",
         kAllSidesRead, "Overfull", "Side B title"},
        {"input ended at the side-1 prompt", {}, "", p1, 1},
        {"input ended at the side-2 prompt", {"@a.txt"}, "", p1 + "@a.txt\n" + p2, 2, "Side A title"},
        {"input ended after a failed typed name", {}, "@missing\n", p1 + kFailure + p1, 1},
        {"input ended after a last unopenable name without a newline", {"@a.txt"}, "@missing",
         p1 + "@a.txt\n" + p2 + kFailure + p2, 2, "Side A title"},
        {"input ended after a failed argument", {"@missing.txt"}, "", p1 + "@missing.txt\n" + kFailure + p1, 1},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetLabelSheet();
        std::vector<std::string> argStrings{"cassfold"};
        for (const std::string& arg : c.args) argStrings.push_back(expand(arg));
        std::vector<char*> argv;
        // The pointers are taken only after the last push_back, since a growing vector moves its
        // strings and would leave earlier pointers dangling.
        for (std::string& arg : argStrings) argv.push_back(arg.data());
        argv.push_back(nullptr);
        FakeConsole console(expand(c.typed));

        EXPECT_EQ(selectSideFiles(static_cast<int>(argStrings.size()), argv.data(), console), c.result);
        EXPECT_EQ(console.output(), expand(c.output));
        EXPECT_EQ(console.errors(), "");
        EXPECT_EQ(sideRows[sideSlot(kSideA, 0)].chars(), c.titleA);
        EXPECT_EQ(sideRows[sideSlot(kSideB, 0)].chars(), c.titleB);
    }
}

TEST_F(SideFileSelectionTest, ReadsTheWholeOfEachFile) {
    resetLabelSheet();
    std::vector<std::string> argStrings{"cassfold", expand("@a.txt"), expand("@b.txt")};
    std::vector<char*> argv{argStrings[0].data(), argStrings[1].data(), argStrings[2].data(), nullptr};
    // No input is given, so a prompt that waited for a typed name would end the selection early
    // and fail the check below.
    FakeConsole console;
    ASSERT_EQ(selectSideFiles(3, argv.data(), console), kAllSidesRead);
    EXPECT_EQ(sideRows[sideSlot(kSideA, 1)].chars(), std::string("A1"));
    // The lines of b.txt end in a carriage return and a line feed, so this also shows that no
    // carriage return is left in the row.
    EXPECT_EQ(sideRows[sideSlot(kSideB, 1)].chars(), std::string("B1"));
    // Both files end with a newline, so each leaves an empty row 2.
    EXPECT_EQ(rowCount, 4);
}

}  // namespace
