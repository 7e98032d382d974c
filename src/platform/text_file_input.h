#pragma once

#include <cstddef>
#include <istream>
#include <streambuf>

// Reads a file in DOS text mode: every carriage return is dropped and a
// Control-Z byte ends the file, so nothing after it is ever delivered.
class TextFileBuffer : public std::streambuf {
public:
    // Bytes taken from the file per read.
    static constexpr std::size_t kBlockSize = 4096;

    TextFileBuffer() = default;
    TextFileBuffer(const TextFileBuffer&) = delete;
    TextFileBuffer& operator=(const TextFileBuffer&) = delete;
    // Closes the file when one is open.
    ~TextFileBuffer() override;

    // Closes any open file, then opens name for reading; false (nothing open)
    // for a null or empty name, a name that cannot be opened, or a directory.
    bool open(const char* name);
    // Closes the file; reading afterwards finds the end at once. Harmless when nothing is open.
    void close();
    // Whether a file is open.
    bool isOpen() const { return fd_ >= 0; }

protected:
    // Refills the buffer with the next block's bytes that survive text mode; eof at the end or Control-Z.
    int_type underflow() override;

private:
    int fd_ = -1;
    bool ended_ = true;  // the end of the file or a Control-Z has been met
    char block_[kBlockSize];
};

// The input stream for side files: one object serves any number of
// open-read-close cycles.
class SideFileStream : public std::istream {
public:
    // A stream with nothing open, in the good state.
    SideFileStream();

    // Opens name in text mode; true with the state cleared on success, false
    // with the stream failed when name cannot be opened for reading or is a directory.
    bool open(const char* name);
    // Closes the file and clears the state.
    void close();
    // Whether a file is open.
    bool isOpen() const { return buffer_.isOpen(); }

private:
    TextFileBuffer buffer_;
};
