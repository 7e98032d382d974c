#pragma once
// The real printer: a device, a printer file or standard output, written in place.

#include <cstddef>
#include <string>
#include <vector>

#include "output/basic_sink.h"
#include "platform/file_writing.h"

// How a printer path is opened.
enum class PrinterOpening {
    device,  // must exist already; never created or truncated
    file,    // created, or written over when it exists and cut after the last byte
    standardOutput,  // the program's standard output, already open; the path only names it in messages
};

// The real printer: a device, a file taken as the printer, or standard
// output, written in place. Opened at the first byte written, so a run that
// prints nothing leaves the destination untouched; bytes are delivered in
// large blocks.
class DeviceSink : public BasicSink {
public:
    // A sink for destination, opened as kind says; nothing is opened yet.
    DeviceSink(std::string destination, PrinterOpening kind);
    // Delivers what finish would have, unchecked.
    ~DeviceSink() override;
    DeviceSink(const DeviceSink&) = delete;
    DeviceSink& operator=(const DeviceSink&) = delete;

    // The file the destination names now, following symbolic links (for
    // standard output, the file it is open on); none when there is no such file.
    std::vector<FileIdentity> destinationFiles() const override;

private:
    // Opens the destination on the first call, then collects the bytes.
    void deliver(const char* bytes, std::size_t size) override;
    // Delivers what is held back and closes, keeping the first failure, e.g.
    // "cannot open printer /dev/lp0: No such file or directory".
    void end() override;
    // Opens the destination; false (with the error kept) when it cannot be opened.
    bool open();
    // Writes out what is held, then cuts a printer file after the bytes
    // written, so nothing of what it held before is left past them.
    void cutAfterLastByte();
    // Keeps "<action> printer <destination>: <reason>" (for standard output
    // "<action> standard output: <reason>") as the error unless one is already kept.
    void fail(const char* action, const std::string& reason);

    std::string destination_;
    PrinterOpening kind_;
    DescriptorWriter writer_;
};
