#pragma once

#include <cstddef>
#include <string>

// Where printer bytes go: a device, a file, or (in tests) memory. Every
// printer byte of the program passes through write, in order.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // Hands size bytes to the printer; a failure is remembered by the port, not reported here.
    virtual void write(const char* bytes, std::size_t size) = 0;
    // Delivers whatever is still held back; false when any byte could not be delivered.
    virtual bool finish() = 0;
    // What went wrong, as one line without the program name; empty while nothing has.
    virtual const std::string& error() const = 0;
};
