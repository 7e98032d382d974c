#pragma once
// One side of an imported tape written as the text of a side file.

#include <string>
#include <vector>

#include "import/imported_track.h"

// One side of the tape as it is written: its title and its tracks.
struct SideContent {
    std::string title;
    std::vector<ImportedTrack> tracks;
};

// The tape as side files give it: the group name (empty for none) and both sides.
struct TapeContent {
    std::string group;
    std::string cover;  // the cover picture's file name, beside the side files; empty for none
    SideContent sideA;
    SideContent sideB;
};

// The track's line of a side file: "Artist - Title", the artist left out
// when it is empty or the group's, then its length ("Title 3:45") when
// known, made by SideFileLines::track so that cassfold reads back that name
// and length; a track with neither name gives "Untitled".
std::string trackLine(const ImportedTrack& track, const std::string& group);

// A side file's text: its title line, "/group NAME" when group is not
// blank, one line per track; UTF-8, each line ended by a line feed, each
// made by SideFileLines.
std::string sideFileText(const SideContent& side, const std::string& group);

// Both sides in one file: side A's text (as sideAText), "/sideb", then
// side B's title and tracks.
std::string oneFileText(const TapeContent& tape);

// Side A's text (with the group and "/cover FILE" when there is a cover) and side B's, for two files.
std::string sideAText(const TapeContent& tape);
std::string sideBText(const TapeContent& tape);
