#pragma once
// The side files an import writes, each whole or not at all.

#include <string>
#include <vector>

#include "platform/file_system.h"

// One file to write: its name and its whole text.
struct NamedText {
    std::string path;
    std::string text;
};

// How writing the side files went.
enum class WriteStatus {
    written,  // every file is there, whole
    exists,   // a file is there already and replacing was not allowed; nothing was written
    failed,   // a file could not be written; the files there before are as they were
};

// What writing gave, with the reason for anything but written (one line, without the program name).
struct WriteOutcome {
    WriteStatus status = WriteStatus::written;
    std::string reason;
};

// Writes every file whole, all or none: each is written into a temporary
// file first, and only then are they put in place, one after the other; when
// one cannot be, those put before it are taken back, and the files they
// replaced restored. Without replace, a file goes only where nothing is under
// its name (anything there, even a dangling link, or a file another run puts
// there meanwhile, stops the call with nothing left of it).
WriteOutcome writeSideFiles(FileSystem& files, const std::vector<NamedText>& outputs, bool replace);
