#pragma once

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
    failed,   // a file could not be written; none of those that did not exist before is left
};

// What writing gave, with the reason for anything but written (one line, without the program name).
struct WriteOutcome {
    WriteStatus status = WriteStatus::written;
    std::string reason;
};

// Writes every file whole (each into a temporary file, renamed into place),
// all or none: when one fails, the files written before it in this call are
// removed again unless they replaced existing ones. Without replace, a file
// that exists (or anything else under its name) stops the call before
// anything is written.
WriteOutcome writeSideFiles(FileSystem& files, const std::vector<NamedText>& outputs, bool replace);
