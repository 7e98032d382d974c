#pragma once
// The card's reading of a side file that automatic reading took as PC437 bytes but that reads as Windows-1252.

#include <expected>
#include <string>

#include "tape/tape.h"

// Reads again as Windows-1252 the text of tape that a side file put there
// while it was read as PC437 bytes, one character a byte: the titles and
// track lines of the sides firstSide to lastSide, and the group when group
// says the file set it. A character that is no PC437 byte's, such as a tab's
// spaces, stays as it is. Fails with one line when a code page's table
// cannot be loaded, and then leaves tape as it was.
std::expected<void, std::string> readAgainAsWindows1252(document::Tape& tape, int firstSide, int lastSide, bool group);

// The line that says so for the file called name.
std::string readAsWindows1252Note(const std::string& name);
