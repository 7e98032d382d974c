#pragma once

#include <expected>
#include <memory>
#include <string>

#include "platform/side_file_source.h"

// Opens the file at path for reading in pieces, however long it goes on;
// "-" is standard input, left open afterwards. Gives why not, as the system
// says it, when the file cannot be opened; a directory opens and fails its first read.
std::expected<std::unique_ptr<ByteSource>, std::string> openInputFile(const std::string& path);
// How the input file at path is called in messages: "standard input" for "-".
std::string inputFileLabel(const std::string& path);
