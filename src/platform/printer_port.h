#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"

// Where printer bytes go: a device, a file, or (in tests) memory. Every
// printer byte of the program passes through write, in order.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // Names the job after the label's title as read from the side file, for
    // destinations that show jobs by name (a print queue); others ignore it.
    virtual void setJobTitle(std::string_view /*labelTitle*/) {}
    // Hands size bytes to the printer; a failure is remembered by the port, not reported here.
    virtual void write(const char* bytes, std::size_t size) = 0;
    // Delivers whatever is still held back; false when any byte could not be delivered.
    virtual bool finish() = 0;
    // What went wrong, as one line without the program name; empty while nothing has.
    virtual const std::string& error() const = 0;
    // The existing files the bytes would go to; none for a destination that
    // is no file yet, or no file at all.
    virtual std::vector<FileIdentity> destinationFiles() const { return {}; }
};
