#pragma once

#include <cstddef>
#include <expected>
#include <limits>
#include <string>

// The bytes of the file at path, read to its end ("-" reads standard
// input), or why they could not be read: "cannot read NAME: REASON", for a
// directory, a file that is not a regular one (a pipe or a device, which may
// never end), an unreadable file, or one of more than most bytes too.
std::expected<std::string, std::string> readWholeFile(const std::string& path, std::size_t most = std::numeric_limits<std::size_t>::max());
