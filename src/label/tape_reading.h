#pragma once

#include <expected>
#include <span>
#include <string>

#include "tape/tape.h"
#include "tape/charset.h"
#include "platform/side_file_source.h"

// Reads one tape for a card from its side files, in UTF-8 as written:
// names[0] is the side-A file (which carries side B too after a "/sideb"
// line), names[1], when given and side A did not switch, the side-B file.
// The directives are the label's (see SideFileWalk); each track line stays
// whole, a side's times count by the half rule (see readSideTimes), and the
// empty lines at the end of a side are dropped. Fails with one line naming
// the file that cannot be opened or read, and why.
std::expected<document::Tape, std::string> readTape(std::span<const std::string> names, Charset charset, SideFileSource& files);
