#pragma once
// The interface that reads audio files' tags and lengths as tracks.

#include <string>

#include "import/imported_track.h"

// How reading one audio file went.
enum class AudioStatus {
    read,      // tags and length were read
    notAudio,  // not a format the tag library knows (a picture, a text file)
    broken,    // a known audio format, but the file cannot be opened or understood
};

// What one audio file holds: its tags and length as a track, or why not.
struct AudioReading {
    AudioStatus status = AudioStatus::broken;
    ImportedTrack track;  // with status read: title, artist, album, album artist, disc, number, seconds
    std::string reason;   // with broken: why, such as "No such file or directory" or "not a valid FLAC file"
};

// Reads the tags and length of audio files.
class AudioTagReader {
public:
    virtual ~AudioTagReader() = default;
    // Reads the file at path; a file without tags still gives its length and empty texts.
    virtual AudioReading read(const std::string& path) = 0;
};
