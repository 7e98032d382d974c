#pragma once

#include <cstddef>
#include <string>

#include "platform/output_file.h"

// Name that stands for standard output.
constexpr const char* kStandardOutputName = "-";

// A document file written into a temporary file in the same folder and
// renamed over the final name on commit; dropped, temporary file and all,
// when destroyed without a commit. The name "-" writes to standard output
// directly instead.
class AtomicOutputFile : public OutputFile {
public:
    // A file for path; nothing is created before the first write or commit.
    explicit AtomicOutputFile(std::string path);
    // Removes the temporary file unless committed.
    ~AtomicOutputFile() override;
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    // Creates the temporary file on the first call, then collects bytes;
    // after the first failure every further byte is dropped.
    void write(const char* bytes, std::size_t size) override;
    // Writes out, closes and renames; false (temporary file removed) when
    // anything failed. A second call gives the same answer.
    bool commit() override;
    // The first failure, e.g. "cannot create out/label.pdf: Permission denied".
    const std::string& error() const override;

private:
    bool open();
    void flush();
    void fail(const char* action, int errorNumber);
    void discard();

    std::string path_;
    std::string temporaryPath_;
    std::string buffer_;
    std::string error_;
    int fd_ = -1;
    bool committed_ = false;
};
