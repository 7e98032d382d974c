#include "tape/side_file_source.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files.h"

OpenedSideFile PosixSideFileSource::open(const std::string& name) {
    // An empty name would open nothing; it is told as a missing file.
    if (name.empty()) return std::unexpected(std::string(std::strerror(ENOENT)));
    if (takesDash_ && name == kStandardStreamName) {
        // A stream gives its bytes once; a second "-" would read nothing.
        if (!standardInput_.isOpen()) return std::unexpected(std::string("standard input is read once, as the first \"-\""));
        return sourceOf(std::move(standardInput_), Readable::notFolder);
    }
    return openForReading(name, Readable::notFolder);
}
