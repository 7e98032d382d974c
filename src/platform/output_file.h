#pragma once

#include <cstddef>
#include <string>

// Where a finished document goes: written in pieces, it appears under its
// name only when committed, so a failed run leaves nothing half-written.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Adds size bytes; a failure is remembered, not reported here.
    virtual void write(const char* bytes, std::size_t size) = 0;
    // Makes the document appear as a whole; false when any part failed.
    virtual bool commit() = 0;
    // What went wrong, as one line without the program name; empty while nothing has.
    virtual const std::string& error() const = 0;
};
