#pragma once
// Audio tags and lengths read with TagLib.

#include <set>
#include <string>

#include "import/audio_tags.h"

// Audio files read with TagLib: every format its FileRef knows (FLAC, MP3,
// Ogg Vorbis and Opus, WAV, AIFF, MP4, WMA, ...).
class TagLibTagReader : public AudioTagReader {
public:
    // A file whose extension TagLib does not know is notAudio; one it knows
    // but cannot open or parse, or in which it finds no audio to time, is broken.
    AudioReading read(const std::string& path) override;

private:
    std::set<std::string> knownExtensions_;  // filled on the first read
};
