#include "import/taglib_tag_reader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <taglib/fileref.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>

#include "import/entry_location.h"

namespace {

constexpr int kMillisecondsPerSecond = 1000;
constexpr const char* kNotRegular = "not a regular file";

std::string utf8(const TagLib::String& text) { return text.to8Bit(true); }

// The leading number of a tag such as "2/3" or "04"; 0 when there is none.
int leadingNumber(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() || value < 0 || value > 9999 ? 0 : static_cast<int>(value);
}

// The first value of a property, or empty.
std::string property(const TagLib::PropertyMap& properties, const char* key) {
    const auto found = properties.find(key);
    if (found == properties.end() || found->second.isEmpty()) return {};
    return utf8(found->second.front());
}

// The extensions TagLib's FileRef opens, in lower case.
std::set<std::string> knownExtensions() {
    std::set<std::string> extensions;
    for (const TagLib::String& known : TagLib::FileRef::defaultFileExtensions()) extensions.insert(known.to8Bit());
    return extensions;
}

// Why a file TagLib could not open is unusable: the system's reason when it
// has one, else that its contents are not what the name says.
std::string brokenReason(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
    if (access(path.c_str(), R_OK) != 0) return std::strerror(errno);
    return "not a valid " + lowerExtension(path) + " file";
}

// A file TagLib reads through a descriptor opened and checked here, under
// the file's own name, from which TagLib tells the format.
class CheckedStream : public TagLib::FileStream {
public:
    CheckedStream(int fd, std::string name) : TagLib::FileStream(fd, true), name_(std::move(name)) {}
    TagLib::FileName name() const override { return name_.c_str(); }

private:
    std::string name_;
};

// The file at path opened for reading, when it is a regular file: a pipe
// would block TagLib for ever and a device such as /dev/zero never ends.
// -1 with errno set otherwise.
int openRegular(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int reason = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = reason;
        return -1;
    }
    return fd;
}

}  // namespace

AudioReading TagLibTagReader::read(const std::string& path) {
    AudioReading reading;
    // TagLib makes its list of extensions anew on every call: it is asked once.
    if (knownExtensions_.empty()) knownExtensions_ = knownExtensions();
    if (knownExtensions_.count(lowerExtension(path)) == 0) {
        reading.status = AudioStatus::notAudio;
        return reading;
    }
    const int fd = openRegular(path);
    if (fd < 0) {
        reading.status = AudioStatus::broken;
        reading.reason = errno == EINVAL ? std::string(kNotRegular) : std::string(std::strerror(errno));
        return reading;
    }
    // The stream owns the descriptor and outlives the file read through it.
    CheckedStream stream(fd, path);
    const TagLib::FileRef file(&stream, true, TagLib::AudioProperties::Average);
    if (file.isNull()) {
        reading.status = AudioStatus::broken;
        reading.reason = brokenReason(path);
        return reading;
    }
    reading.status = AudioStatus::read;
    ImportedTrack& track = reading.track;
    // The property map joins every tag a file has (a WAV file's RIFF INFO
    // chunk as well as an ID3v2 tag), where tag() gives only one of them.
    const TagLib::PropertyMap properties = file.file()->properties();
    track.title = property(properties, "TITLE");
    track.artist = property(properties, "ARTIST");
    track.album = property(properties, "ALBUM");
    track.albumArtist = property(properties, "ALBUMARTIST");
    track.disc = leadingNumber(property(properties, "DISCNUMBER"));
    track.number = leadingNumber(property(properties, "TRACKNUMBER"));
    // TagLib takes any bytes under an audio name for a file of that format
    // (it looks for frames); one that holds no audio it can time is broken.
    const TagLib::AudioProperties* audio = file.audioProperties();
    const int milliseconds = audio == nullptr ? 0 : audio->lengthInMilliseconds();
    if (milliseconds <= 0) {
        reading.status = AudioStatus::broken;
        reading.reason = "no " + lowerExtension(path) + " audio in it";
        return reading;
    }
    track.seconds = (milliseconds + kMillisecondsPerSecond / 2) / kMillisecondsPerSecond;
    return reading;
}
