#pragma once
// The titles and group an import gives the tape.

#include <string>
#include <vector>

#include "import/imported_track.h"
#include "import/side_file_text.h"
#include "import/side_split.h"

// What side B's title gets after side A's when no source names side B.
constexpr const char* kSideBSuffix = " - Side B";

// The tracks of every list, in order, one after another.
std::vector<ImportedTrack> allTracks(const std::vector<TrackList>& lists);

// The group of the tape: the album artist every list names; else the one
// the tracks share (tracks without one left aside); failing that the
// artist the tracks share; else none.
std::string tapeGroup(const std::vector<TrackList>& lists);

// The tape that split makes of the lists' tracks (positions as allTracks
// gives them). Side A is titled by the list its first track comes from.
// Side B is titled by its own list when all its tracks come from one list
// that has none on side A and another name (an album a side); else it gets
// side A's title and " - Side B".
TapeContent layOutTape(const std::vector<TrackList>& lists, const SideSplit& split);
