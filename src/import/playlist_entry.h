#pragma once
// One playlist entry as written, and the track it stands for.

#include <optional>
#include <string>

#include "import/entry_location.h"
#include "import/imported_track.h"
#include "import/playlist_source.h"

// One entry of a playlist as written, before its audio file is looked at.
struct PlaylistEntry {
    EntryLocation location;
    ImportedTrack written;  // what the playlist says of the track (title, artist, length), as far as it says
    std::string where;      // how a note names the entry, such as "mix.m3u: line 4"
};

// The track an entry stands for. A length given in the playlist is taken as
// it is, and the audio file is not opened (large playlists stay fast), only
// looked for: a missing one gets a note, and the entry is kept;
// otherwise the length and tags come from the audio file, the playlist's
// text filling what the tags leave empty. An audio file that cannot be read
// gets a note; the entry is kept, without a length, when the playlist names
// its title, else left out. An entry with no title at all is named by its
// file's name.
std::optional<ImportedTrack> entryTrack(const PlaylistEntry& entry, ImportContext& context);

// "Artist - Title" split at its first " - "; text without one is all title.
void splitArtistTitle(std::string_view text, ImportedTrack& track);
