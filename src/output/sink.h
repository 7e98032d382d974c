#pragma once
// The one interface of where output goes: printer bytes and documents alike.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

// Where the program's output goes, the label's printer bytes and rendered
// documents alike: a printer device, a file, another program, a print queue,
// several of them, or (in tests) memory. The bytes arrive through write, in
// order; finish delivers them. The first failure sticks: after it, bytes are
// dropped, and error says what it was.
class Sink {
public:
    virtual ~Sink() = default;
    // Names the job after the label's title as read from the side file, for
    // destinations that show jobs by name (a print queue); others ignore it.
    virtual void setJobTitle(std::string_view /*labelTitle*/) {}
    // Hands size bytes on; a failure is remembered, not reported here.
    virtual void write(const char* bytes, std::size_t size) = 0;
    // Delivers whatever is still held back and ends the output; false when
    // any byte could not be delivered. A second call gives the same answer.
    virtual bool finish() = 0;
    // Ends the output of a label refused part-way. A destination that keeps
    // a whole document or a job (a queue, a rendered document, a file made
    // whole) drops what it has: no job is sent and no file is left. A device,
    // a pipe or a printer file delivers the bytes written so far, as finish
    // does; that is the default. Returns as finish does.
    virtual bool abandon() { return finish(); }
    // What went wrong, as one line without the program name; empty while nothing has.
    virtual const std::string& error() const = 0;
    // The existing files the bytes would go to; none for a destination that
    // is no file yet, or no file at all.
    virtual std::vector<FileIdentity> destinationFiles() const { return {}; }
    // What the destination said on the way that the user should read, such
    // as a drawing program's warnings, one line each without a program name;
    // known once the output has ended.
    virtual std::vector<std::string> notes() const { return {}; }
};
