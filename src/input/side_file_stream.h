#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <streambuf>

#include "platform/side_file_source.h"

// Reads a byte source in DOS text mode: every carriage return is dropped and
// a Control-Z byte ends the file, so nothing after it is ever delivered. A
// read error ends the input like the end of the file.
class TextModeBuffer : public std::streambuf {
public:
    // Bytes taken from the source per read.
    static constexpr std::size_t kBlockSize = 4096;

    // Reads from source, which the buffer owns; a null source reads as empty.
    explicit TextModeBuffer(std::unique_ptr<ByteSource> source);
    TextModeBuffer(const TextModeBuffer&) = delete;
    TextModeBuffer& operator=(const TextModeBuffer&) = delete;

protected:
    // Refills the buffer with the next block's bytes that survive text mode; eof at the end or Control-Z.
    int_type underflow() override;

private:
    std::unique_ptr<ByteSource> source_;
    bool ended_ = false;  // the end of the source, a read error or a Control-Z has been met
    char block_[kBlockSize];
};

// The input stream of one side file, in text mode.
class SideFileStream : public std::istream {
public:
    // A stream over source's bytes, in the good state.
    explicit SideFileStream(std::unique_ptr<ByteSource> source);

private:
    TextModeBuffer buffer_;
};
