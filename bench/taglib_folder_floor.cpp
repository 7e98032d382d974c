// The least that reading a folder of audio files can cost: list it, and for
// each file have TagLib read the tags cassfold-import uses and the length.
// Prints the number of files read and their total length, so that nothing
// is optimised away. The floor of cassfold-import's folder benchmark.

#include <dirent.h>

#include <cstdio>
#include <string>

#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    DIR* folder = opendir(argv[1]);
    if (folder == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    long files = 0;
    long milliseconds = 0;
    std::size_t tagBytes = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') continue;
        const std::string path = std::string(argv[1]) + "/" + entry->d_name;
        const TagLib::FileRef file(path.c_str(), true, TagLib::AudioProperties::Average);
        if (file.isNull() || file.audioProperties() == nullptr) continue;
        const TagLib::PropertyMap properties = file.file()->properties();
        for (const char* key : {"TITLE", "ARTIST", "ALBUM", "ALBUMARTIST", "DISCNUMBER", "TRACKNUMBER"}) {
            const auto found = properties.find(key);
            if (found != properties.end() && !found->second.isEmpty()) tagBytes += found->second.front().to8Bit(true).size();
        }
        milliseconds += file.audioProperties()->lengthInMilliseconds();
        ++files;
    }
    closedir(folder);
    std::printf("%ld files, %ld ms, %zu bytes of tags\n", files, milliseconds, tagBytes);
    return 0;
}
