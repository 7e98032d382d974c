/*
 * Feeds short side files to SideFileWalk through a string stream and checks the lines it hands
 * out, with their side and title mark, the group name it found and the way the file ended. The
 * walk helper runs one file to its end and flattens the result into strings, so that a table case
 * can state it in full.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "label/side_file_walk.h"

namespace {

// What the walk gave for one file: its lines as "A: text" / "A title: text", the group and the end.
struct Walked {
    std::vector<std::string> lines;
    std::string group;
    SideFileEnd end;
};

// Calls next until it returns false, and only then reads the group and the end, which depend on
// directives anywhere in the file.
Walked walk(const std::string& text, std::int16_t side = kSideA) {
    std::istringstream stream(text);
    // The walk writes into this string when it meets a group; otherwise it keeps the starting
    // value, which the cases expect as "none".
    String group(kNoGroup);
    SideFileWalk walk(stream, side, group);
    Walked walked;
    SideLine line;
    while (walk.next(line)) {
        walked.lines.push_back(std::string(line.side == kSideA ? "A" : "B") + (line.title ? " title: " : ": ") +
                               line.text.chars());
    }
    walked.group = group.chars();
    walked.end = walk.end();
    return walked;
}

// A file that ends in a line feed has an empty last line, as the label has always had.
TEST(SideFileWalk, DirectivesAndLines) {
    struct WalkCase {
        const char* name;
        std::string text;
        std::int16_t side;
        std::vector<std::string> lines;
        std::string group;
        SideFileEnd end;
    };
    // A /group line takes the name from its own line or, if it stands alone, from the next one; as
    // the last line it has no name to take and stays text. The line after a group is not examined
    // for directives, so "/group X" followed by "/group Y" gives the group X and the title "/group
    // Y". A /sideb line switches only while side A is being read, and the line after it is the
    // title of side B.
    const WalkCase cases[] = {
        {"title and tracks", "Title\none\ntwo\n", kSideA, {"A title: Title", "A: one", "A: two", "A: "}, "none",
         SideFileEnd::oneSide},
        {"a side-B file", "Title\none\n", kSideB, {"B title: Title", "B: one", "B: "}, "none", SideFileEnd::oneSide},
        {"two-line group", "/group\nThe Band\nTitle\none\n", kSideA, {"A title: Title", "A: one", "A: "}, "The Band",
         SideFileEnd::oneSide},
        {"one-line group, any case", "/GROUP The Band\nTitle\n", kSideA, {"A title: Title", "A: "}, "The Band",
         SideFileEnd::oneSide},
        {"side switch", "A side\none\n/SideB\nB side\ntwo\n", kSideA,
         {"A title: A side", "A: one", "B title: B side", "B: two", "B: "}, "none", SideFileEnd::switchedToSideB},
        {"no switch in a side-B file", "B side\n/sideb\n", kSideB, {"B title: B side", "B: /sideb", "B: "}, "none",
         SideFileEnd::oneSide},
        {"group as the last line keeps its text", "Title\n/group", kSideA, {"A title: Title", "A: /group"}, "none",
         SideFileEnd::oneSide},
        {"switch on the last line: side B has an empty title", "Title\n/sideb\n", kSideA,
         {"A title: Title", "B title: "}, "none", SideFileEnd::switchedToSideB},
        {"a directive right after a group line is text", "/group X\n/group Y\nTitle\n", kSideA,
         {"A title: /group Y", "A: Title", "A: "}, "X",
         SideFileEnd::oneSide},
        {"UTF-8 passes through", "/group Les Équipes\n夏の夜\n", kSideA, {"A title: 夏の夜", "A: "}, "Les Équipes",
         SideFileEnd::oneSide},
        {"an empty file has one empty title", "", kSideA, {"A title: "}, "none", SideFileEnd::oneSide},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Walked walked = walk(c.text, c.side);
        EXPECT_EQ(walked.lines, c.lines);
        EXPECT_EQ(walked.group, c.group);
        EXPECT_EQ(walked.end, c.end);
    }
}

}  // namespace
