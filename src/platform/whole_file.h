#pragma once

#include <string>

// The bytes of a whole file, or why they could not be read.
struct WholeFile {
    std::string bytes;
    std::string error;  // "cannot read NAME: REASON"; empty when the file was read
};

// Reads the file at path to its end; "-" reads standard input. A directory
// or an unreadable file gives an error and no bytes.
WholeFile readWholeFile(const std::string& path);
