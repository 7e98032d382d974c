#include "label/side_file_walk.h"

#include <istream>

#include "tape/side_file_directives.h"

namespace {

// A copy of line with its letters lowered, for recognising directives.
String loweredCopy(const String& line) {
    String lowered(line);
    lowered.toLower();
    return lowered;
}

}  // namespace

SideFileWalk::SideFileWalk(std::istream& stream, std::int16_t side, String& groupName)
    : stream_(stream), groupName_(groupName), side_(side) {}

bool SideFileWalk::next(SideLine& line) {
    if (line_.readLine(stream_) == String::kEndOfInput) return false;
    const String lowered = loweredCopy(line_);

    // The reads below ignore readLine's result on purpose: at the end of
    // the file the target keeps its text and that text is used. Both group
    // forms are tested on the line first read, so "/group" followed by a
    // "/group NAME" line takes that line as the name's successor unchanged.
    if (lowered.equals(kGroupLine)) {
        groupName_.readLine(stream_);
        line_.readLine(stream_);
    }
    if (lowered.substr(0, kGroupPrefixLength).equals(kGroupPrefix)) {
        groupName_ = line_.charsFrom(kGroupPrefixLength);
        line_.readLine(stream_);
    }

    if (side_ == kSideA && loweredCopy(line_).equals(kSideSwitch)) {
        end_ = SideFileEnd::switchedToSideB;
        side_ = kSideB;
        atTitle_ = true;
        line_.readLine(stream_);
    }

    line.side = side_;
    line.title = atTitle_;
    line.text = line_;
    atTitle_ = false;
    return true;
}
