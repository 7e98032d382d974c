#pragma once

#include <cstdint>
#include <iosfwd>

#include "label/label_sheet.h"
#include "label/string.h"

// How reading one side file ended.
enum class SideFileEnd {
    oneSide,          // the file held one side
    switchedToSideB,  // a "/sideb" line moved the rest of a side-A file to side B
};

// One title or track line of a side file, as the directives place it.
struct SideLine {
    std::int16_t side = 0;  // kSideA or kSideB
    bool title = false;     // the side's first line
    String text;            // the whole line, before any wrapping
};

// The directive rules of side files, in one place for the label and the
// card: walks the lines of one opened side file, starting on side, taking
// "/group" (the next line is the group name) and "/group NAME" into
// groupName and "/sideb" (in a side-A file: the rest is side B, its next
// line the title) out of the lines, in any letter case. A directive that
// the file ends inside keeps the text it stands on, as the label always has.
class SideFileWalk {
public:
    SideFileWalk(std::istream& stream, std::int16_t side, String& groupName);

    // The next title or track line; false at the end of the file.
    bool next(SideLine& line);
    // How the file's sides went so far.
    SideFileEnd end() const { return end_; }

private:
    std::istream& stream_;
    String& groupName_;
    std::int16_t side_;
    bool atTitle_ = true;
    SideFileEnd end_ = SideFileEnd::oneSide;
    String line_;  // keeps its text when a read meets the end
};
