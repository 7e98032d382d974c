#pragma once

#include <cstddef>
#include <string>

#include "output/sink.h"
#include "platform/atomic_file.h"
#include "platform/descriptor_writer.h"

// A document or a file of printer bytes, written the same way by both
// programs: a regular file (or a new one) appears under its name only whole,
// through a temporary file renamed on finish, and is left as it was when the
// output is dropped unfinished; an existing device or pipe is written in
// place; "-" is standard output. Nothing is created before the first byte or
// finish; an empty output still makes a file.
class FileSink : public Sink {
public:
    // A file for path; nothing is created yet.
    explicit FileSink(std::string path);

    // Creates the file on the first call, then collects bytes; after the
    // first failure every further byte is dropped.
    void write(const char* bytes, std::size_t size) override;
    // Writes out, closes and puts the file under its name; false (temporary
    // file removed) when anything failed. A second call gives the same answer.
    bool finish() override;
    // A file made whole is not made (its temporary file removed, an old file
    // left as it was); a device, a pipe or standard output gets what was
    // written, as finish gives it.
    bool abandon() override;
    // The first failure, e.g. "cannot create out/label.pdf: Permission denied"
    // or "cannot write standard output: Broken pipe".
    const std::string& error() const override { return error_; }
    // The file path names now, when there is one; none for standard output.
    std::vector<FileIdentity> destinationFiles() const override;

private:
    // Opens what path names; false (with the error kept) when it cannot.
    bool open();
    // Keeps "<action> <name>: <reason>" unless an error is kept already.
    void fail(const char* action, const std::string& reason);

    std::string path_;
    AtomicFile atomic_;
    DescriptorWriter writer_;
    std::string error_;
    bool replacing_ = false;  // written through atomic_
    bool finished_ = false;
};
