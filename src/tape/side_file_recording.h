#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/side_file_source.h"

// Side files opened through another source, their bytes kept as they are
// read, so that the text read once can be read again (a pipe or a typed
// /dev/stdin gives its bytes only once, and a file may change meanwhile).
class RecordingSideFileSource : public SideFileSource {
public:
    // Opens through files, which must outlive this source.
    explicit RecordingSideFileSource(SideFileSource& files) : files_(files) {}

    // Opens name through the other source; a file that opens is recorded,
    // under that name, as far as it is read.
    OpenedSideFile open(const std::string& name) override;

    // The files recorded so far, as a source that serves each one again:
    // opening a name gives the bytes read from the first recording of that
    // name not yet served, so a file opened twice is served twice; a name
    // never recorded (or served up) cannot be opened. It must not outlive this source.
    std::unique_ptr<SideFileSource> replay() const;

    // One file as read.
    struct Recording {
        std::string name;
        std::string bytes;
    };

private:
    SideFileSource& files_;
    // Each recording has a home of its own that stays put while others are added.
    std::vector<std::unique_ptr<Recording>> recordings_;
};
