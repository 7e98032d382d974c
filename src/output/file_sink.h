#pragma once
// A document or file of printer bytes that appears under its name only whole.

#include <cstddef>
#include <string>
#include <vector>

#include "output/basic_sink.h"
#include "platform/file_writing.h"

// A document or a file of printer bytes, written the same way by both
// programs: a regular file (or a new one) appears under its name only whole,
// through a temporary file renamed on finish, and is left as it was when the
// output is dropped unfinished; an existing device or pipe is written in
// place; "-" is standard output. Nothing is created before the first byte or
// finish; an empty output still makes a file.
class FileSink : public BasicSink {
public:
    // A file for path; nothing is created yet.
    explicit FileSink(std::string path);

    // The file path names now, when there is one; none for standard output.
    std::vector<FileIdentity> destinationFiles() const override;

private:
    // Creates the file on the first call, then collects bytes.
    void deliver(const char* bytes, std::size_t size) override;
    // Writes out, closes and puts the file under its name; on any failure,
    // such as "cannot create out/label.pdf: Permission denied" or "cannot
    // write standard output: Broken pipe", the temporary file is removed.
    void end() override;
    // A file made whole is not made (its temporary file removed, an old file
    // left as it was); a device, a pipe or standard output gets what was
    // written, as finish gives it.
    bool drop() override;
    // Opens what path names; false (with the error kept) when it cannot.
    bool open();
    // Keeps "<action> <name>: <reason>" unless an error is kept already.
    void fail(const char* action, const std::string& reason);

    std::string path_;
    AtomicFile atomic_;
    DescriptorWriter writer_;
    bool replacing_ = false;  // written through atomic_
};
