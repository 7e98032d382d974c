#pragma once

#include <cstddef>

// Where printer bytes go: a device, a file, or (in tests) memory. Every
// printer byte of the program passes through write, in order.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // Hands size bytes to the printer; a failure is remembered by the port, not reported here.
    virtual void write(const char* bytes, std::size_t size) = 0;
};
