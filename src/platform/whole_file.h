#pragma once

#include <string>

#include "text/expected.h"

// The bytes of the file at path, read to its end ("-" reads standard
// input), or why they could not be read: "cannot read NAME: REASON", for a
// directory or an unreadable file too.
Expected<std::string> readWholeFile(const std::string& path);
