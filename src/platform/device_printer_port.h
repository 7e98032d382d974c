#pragma once

#include <cstddef>
#include <string>

#include "platform/printer_port.h"

// How a printer path is opened.
enum class PathKind {
    device,  // must exist already; never created or truncated
    file,    // created, or truncated when it exists
    standardOutput,  // the program's standard output, already open; the path only names it in messages
};

// The real printer: a device or a file. Opened at the first byte written, so
// a run that prints nothing leaves the destination untouched; bytes are
// delivered in large blocks.
class DevicePrinterPort : public PrinterPort {
public:
    // A port for destination, opened as kind says; nothing is opened yet.
    DevicePrinterPort(std::string destination, PathKind kind);
    // Delivers what is still held back and closes, reporting nothing.
    ~DevicePrinterPort() override;
    DevicePrinterPort(const DevicePrinterPort&) = delete;
    DevicePrinterPort& operator=(const DevicePrinterPort&) = delete;

    // Opens the destination on the first non-empty call, then collects the
    // bytes; after the first failure every further byte is dropped.
    void write(const char* bytes, std::size_t size) override;
    // Delivers what is held back and closes; false when anything failed. A
    // second call changes nothing and gives the same answer.
    bool finish() override;
    // The first failure, e.g. "cannot open printer /dev/lp0: No such file or
    // directory"; empty while nothing has failed.
    const std::string& error() const override;
    // The file the destination names now, following symbolic links (for
    // standard output, the file it is open on); none when there is no such file.
    std::vector<FileIdentity> destinationFiles() const override;

private:
    // Opens the destination; false (with the error kept) when it cannot be opened.
    bool open();
    // Writes the whole buffer out and empties it, keeping the first write error.
    void flush();
    // Keeps "<action> printer <destination>: <reason>" (for standard output
    // "<action> standard output: <reason>") as the error unless one is already kept.
    void fail(const char* action, int errorNumber);
    // Closes the descriptor, if open; false when closing reported a failure.
    bool close(int& errorNumber);

    std::string destination_;
    PathKind kind_;
    std::string buffer_;
    std::string error_;
    int fd_ = -1;
    bool finished_ = false;
};
