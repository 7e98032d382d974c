/*
 * Combines the tracks of several lists and a split of them into the two titled sides and the group
 * of a tape. Every position counts through the lists laid end to end: allTracks and trackOrigins
 * walk them in the same order, so one index finds both a track and the list it came from.
 * layOutTape copies tracks by the split's indices, then compares their origins to choose the
 * titles, while the group does not depend on the split.
 */
#include "import/tape_layout.h"

#include <optional>

namespace {

// The list each track of allTracks comes from.
std::vector<std::size_t> trackOrigins(const std::vector<TrackList>& lists) {
    std::vector<std::size_t> origins;
    // Lists of 2 and 3 tracks give 0, 0, 1, 1, 1; an empty list adds nothing, so its number never
    // appears.
    for (std::size_t list = 0; list < lists.size(); ++list) origins.insert(origins.end(), lists[list].tracks.size(), list);
    return origins;
}

// The one value that the items share, or empty when they differ or none
// gives one; with skipEmpty, items that give none are left aside.
template <typename Items, typename Field>
std::string sharedValue(const Items& items, Field field, bool skipEmpty) {
    std::string value;
    for (const auto& item : items) {
        const std::string& own = field(item);
        if (own.empty() && !skipEmpty) return {};
        if (own.empty()) continue;
        if (!value.empty() && own != value) return {};
        value = own;
    }
    return value;
}

}  // namespace

std::vector<ImportedTrack> allTracks(const std::vector<TrackList>& lists) {
    std::vector<ImportedTrack> tracks;
    for (const TrackList& list : lists) tracks.insert(tracks.end(), list.tracks.begin(), list.tracks.end());
    return tracks;
}

std::string tapeGroup(const std::vector<TrackList>& lists) {
    const auto listAlbumArtist = [](const TrackList& list) -> const std::string& { return list.albumArtist; };
    const auto albumArtist = [](const ImportedTrack& track) -> const std::string& { return track.albumArtist; };
    const auto artist = [](const ImportedTrack& track) -> const std::string& { return track.artist; };
    std::string group = sharedValue(lists, listAlbumArtist, false);
    if (!group.empty()) return group;
    const std::vector<ImportedTrack> tracks = allTracks(lists);
    group = sharedValue(tracks, albumArtist, true);
    if (!group.empty()) return group;
    return sharedValue(tracks, artist, true);
}

TapeContent layOutTape(const std::vector<TrackList>& lists, const SideSplit& split) {
    const std::vector<ImportedTrack> tracks = allTracks(lists);
    const std::vector<std::size_t> origins = trackOrigins(lists);
    TapeContent tape;
    tape.group = tapeGroup(lists);
    // The split's positions are used unchecked, so each must be below the total number of tracks.
    for (const std::size_t i : split.sideA) tape.sideA.tracks.push_back(tracks[i]);
    for (const std::size_t i : split.sideB) tape.sideB.tracks.push_back(tracks[i]);

    const std::size_t listA = split.sideA.empty() ? 0 : origins[split.sideA.front()];
    tape.sideA.title = lists.empty() ? std::string() : lists[listA].name;
    std::optional<std::size_t> listB;
    bool oneListB = !split.sideB.empty();
    // listB follows the latest origin, so any change clears the flag: origins 1, 1, 2 clear it at
    // the third track.
    for (const std::size_t i : split.sideB) {
        if (listB && *listB != origins[i]) oneListB = false;
        listB = origins[i];
    }
    // A list that also has tracks on side A was cut by the split, so its name cannot tell side B
    // apart.
    for (const std::size_t i : split.sideA) {
        if (listB && origins[i] == *listB) oneListB = false;
    }
    // Two files of one album are two lists of one name: side B is still that album's side B.
    if (oneListB && listB && *listB != listA && !lists[*listB].name.empty() &&
        lists[*listB].name != tape.sideA.title) {
        tape.sideB.title = lists[*listB].name;
    } else {
        // An empty side B ends here too, and with no lists the title is the suffix alone.
        tape.sideB.title = tape.sideA.title + kSideBSuffix;
    }
    return tape;
}
